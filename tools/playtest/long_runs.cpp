#include "tools/playtest/long_runs.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>

#include "services/keys.h"
#include "tools/playtest/headless_run.h"
#include "tools/playtest/rule_checker.h"

namespace {

class SoakWatcher : public MoveWatcher {
 public:
  SoakWatcher(RuleChecker& checker, RandomPlayer& player) : checker_(checker), player_(player) {}
  void BeforeMove(const Game& game) override { checker_.BeforeMove(game); }
  void AfterMove(const Game& game) override {
    checker_.AfterMove(game);
    player_.MoveMade();
  }

 private:
  RuleChecker& checker_;
  RandomPlayer& player_;
};

void AddFailures(std::vector<std::string>& to, const RuleChecker& checker, std::uint64_t run) {
  for (const std::string& failure : checker.Failures()) {
    if (to.size() < 20) to.push_back("run " + std::to_string(run) + ", " + failure);
  }
}

}  // namespace

SoakReport RunSoak(std::uint64_t games, std::uint32_t seed, int plyLimit, const engine::Rules* rules) {
  HeadlessRun run(30000.0 + seed % 20000);
  if (rules) {
    run.game.Settings.RuleSet = static_cast<int>(std::distance(
        engine::kAllRules.begin(), std::find(engine::kAllRules.begin(), engine::kAllRules.end(), rules)));
    run.game.Rules = rules;
  }
  RuleChecker checker;
  RandomPlayer player(run.game, seed, plyLimit);
  player.StopAfter(games);
  SoakWatcher watcher(checker, player);
  run.game.Watcher = &watcher;
  run.display.SetKeySource([&player] { return player.NextKey(); });

  SoakReport report;
  report.programEnded = RunWholeGame(run) == RunEnd::ProgramEnded;
  report.tally = player.Tally();
  report.moves = checker.Moves();
  report.captures = checker.Captures();
  report.crownings = checker.Crownings();
  report.putBacks = checker.PutBacks();
  report.failureCount = checker.FailureCount();
  AddFailures(report.failures, checker, 1);
  return report;
}

std::string RandomKeyText(std::uint32_t draw, std::uint32_t detail) {
  static const std::string kMoves[] = {kKeyUp,   kKeyDown, kKeyLeft, kKeyRight,
                                       kKeyHome, kKeyPgUp, kKeyEnd,  kKeyPgDn};
  const std::uint32_t slot = draw % 1000;
  // Mostly the keys of play; Esc is rare, so that games get deep between visits to the menu.
  if (slot < 460) return kMoves[detail % 8];
  if (slot < 712) return kKeySpace;
  if (slot < 772) return kKeyEnter;
  if (slot < 775) return kKeyEsc;
  if (slot < 850) return std::string(1, static_cast<char>('a' + detail % 26));
  if (slot < 880) return std::string(1, static_cast<char>('0' + detail % 10));
  if (slot < 910) return FunctionKey(1 + static_cast<int>(detail % 10));
  if (slot < 930) return detail % 2 ? kKeyInsert : kKeyDelete;
  if (slot < 950) return detail % 2 ? kKeyBackspace : kKeyTab;
  if (slot < 975) return std::string(1, '\0') + static_cast<char>(detail % 256);  // unknown extended keys
  return std::string(1, static_cast<char>(1 + detail % 255));                     // any other character
}

namespace {

MouseEvent RandomMouseEvent(std::mt19937& random) {
  static const MouseAction kActions[] = {
      MouseAction::LeftClick, MouseAction::LeftClick, MouseAction::LeftClick,  MouseAction::LeftClick,
      MouseAction::Move,      MouseAction::Move,      MouseAction::RightClick, MouseAction::OtherClick,
      MouseAction::WheelUp,   MouseAction::WheelDown};
  const MouseAction action = kActions[random() % 10];
  const std::uint32_t place = random() % 10;
  if (place < 5) {  // a board square, light ones too
    const int row = static_cast<int>(random() % 8) + 1;
    const int col = static_cast<int>(random() % 8) + 1;
    return {action, SquareX(col) + static_cast<int>(random() % 61),
            SquareY(row) + static_cast<int>(random() % 58)};
  }
  if (place < 8) {  // the menus' and the choosers' text lines
    const int row = static_cast<int>(random() % 18) + 1;
    const int column = static_cast<int>(random() % 48) + 1;
    return {action, (column - 1) * 8 + static_cast<int>(random() % 8),
            (row - 1) * 16 + static_cast<int>(random() % 16)};
  }
  // Anywhere, the bars beside the picture included.
  return {action, static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 540) - 30};
}

// Random inputs through the whole program, started again after each "Quit". `next` gives the key
// for one input, or delivers a mouse event itself and gives no key.
FuzzReport RunFuzz(std::uint64_t inputs, std::mt19937& random,
                   const std::function<std::string(HeadlessRun&)>& next) {
  FuzzReport report;
  while (report.keys < inputs) {
    ++report.programRuns;
    HeadlessRun run(static_cast<double>(random() % 86400));
    RuleChecker checker;
    run.game.Watcher = &checker;
    run.display.SetKeySource([&]() -> std::string {
      if (report.keys >= inputs) return {};
      ++report.keys;
      return next(run);
    });
    const RunEnd end = RunWholeGame(run);
    report.moves += checker.Moves();
    report.captures += checker.Captures();
    report.failureCount += checker.FailureCount();
    AddFailures(report.failures, checker, report.programRuns);
    if (end == RunEnd::KeysRanOut) break;
  }
  return report;
}

}  // namespace

FuzzReport RunKeyFuzz(std::uint64_t keys, std::uint32_t seed) {
  std::mt19937 random(seed);
  return RunFuzz(keys, random, [&](HeadlessRun&) {
    const std::uint32_t draw = random();
    return RandomKeyText(draw, random());
  });
}

FuzzReport RunMouseFuzz(std::uint64_t inputs, std::uint32_t seed) {
  std::mt19937 random(seed);
  return RunFuzz(inputs, random, [&](HeadlessRun& run) -> std::string {
    if (random() % 2 == 0) {
      const std::uint32_t draw = random();
      return RandomKeyText(draw, random());
    }
    // Delivered at the next poll, as a mouse event comes from the window.
    run.display.AddMouseAtPoll(run.display.Polls() + 1, RandomMouseEvent(random));
    return {};
  });
}
