#include "tools/playtest/long_runs.h"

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

SoakReport RunSoak(std::uint64_t games, std::uint32_t seed, int plyLimit) {
  HeadlessRun run(30000.0 + seed % 20000);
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

FuzzReport RunKeyFuzz(std::uint64_t keys, std::uint32_t seed) {
  std::mt19937 random(seed);
  FuzzReport report;
  while (report.keys < keys) {
    ++report.programRuns;
    HeadlessRun run(static_cast<double>(random() % 86400));
    RuleChecker checker;
    run.game.Watcher = &checker;
    run.display.SetKeySource([&]() -> std::string {
      if (report.keys >= keys) return {};
      ++report.keys;
      const std::uint32_t draw = random();
      return RandomKeyText(draw, random());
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
