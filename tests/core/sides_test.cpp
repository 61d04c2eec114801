// Playing either side against the computer: "s" at the player's turn, before a piece is picked up,
// gives the computer the side to move, which it plays at once; the player plays the other side
// from then on. Take-back goes back to the player's own last turn, whichever side that is, and a
// new game keeps the sides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/take_back.h"
#include "tests/core/core_test_support.h"
#include "tests/support/input_script.h"

namespace {

// Who made each turn: the side, and whether the computer played it. The rule checker looks at
// every move on the way.
class TurnRecorder : public MoveWatcher {
 public:
  void BeforeMove(const Game& game) override {
    rules.BeforeMove(game);
    const std::pair<int, bool> mover{game.SideToMove, ComputerToMove(game)};
    // The jumps of one multiple capture are one turn.
    if (!game.ContinueJump) turns.push_back(mover);
  }
  void AfterMove(const Game& game) override { rules.AfterMove(game); }

  RuleChecker rules;
  std::vector<std::pair<int, bool>> turns;
};

struct Run {
  TestGame t;
  TurnRecorder recorder;
};

constexpr std::pair<int, bool> kBlueByPlayer{BlueSide, false};
constexpr std::pair<int, bool> kBlueByComputer{BlueSide, true};
constexpr std::pair<int, bool> kRedByPlayer{RedSide, false};
constexpr std::pair<int, bool> kRedByComputer{RedSide, true};

// The turn loop from the starting position, blue to move, against `opponent` playing
// `computerSide`, on `inputs`, until it waits for more.
std::unique_ptr<Run> Play(int opponent, int computerSide, const Inputs& inputs) {
  auto run = std::make_unique<Run>();
  StartOn(run->t, kStartingRows, BlueSide);
  run->t.game.Settings.OpponentType = opponent;
  run->t.game.Settings.ComputerSide = computerSide;
  run->t.screen.SeedRandom(99);
  run->t.game.Watcher = &run->recorder;
  AddInputs(run->t.display, inputs, 3);
  EXPECT_THROW(GameLoop(run->t.game), ScriptEnded);
  EXPECT_TRUE(run->t.display.ScriptUsedUp());
  EXPECT_TRUE(run->recorder.rules.Failures().empty())
      << testing::PrintToString(run->recorder.rules.Failures());
  return run;
}

const Inputs kBlueOpening{ClickSquare(6, 2), ClickSquare(5, 3)};

struct OpponentCase {
  const char* name;
  int opponent;
};

void PrintTo(const OpponentCase& c, std::ostream* os) { *os << c.name; }

class SwitchSides : public testing::TestWithParam<OpponentCase> {};

TEST_P(SwitchSides, TheComputerTakesOverTheSideToMoveAtOnceAndBackAgain) {
  const int opponent = GetParam().opponent;
  // Blue's opening move, the computer's answer, then "s" at blue's next turn.
  const auto once = Play(opponent, RedSide, Sequence({kBlueOpening, {"s"}}));
  const Game& game = once->t.game;
  EXPECT_EQ(once->recorder.turns,
            (std::vector<std::pair<int, bool>>{kBlueByPlayer, kRedByComputer, kBlueByComputer}));
  EXPECT_EQ(game.Settings.ComputerSide, BlueSide);
  EXPECT_EQ(game.SideToMove, RedSide);
  EXPECT_EQ(game.InputPass, 1);
  // The board is not turned round: blue's back row is still full at the bottom (the rule checker
  // saw every square shown as its cell).
  for (int col = 1; col <= 8; ++col) EXPECT_EQ(game.BoardGrid(8, col), IsPlayable(8, col) ? BlueMan : 0);

  // "s" again at red's turn: the computer plays red at once, and blue is the player's again.
  const auto twice = Play(opponent, RedSide, Sequence({kBlueOpening, {"s", "s"}}));
  EXPECT_EQ(twice->recorder.turns, (std::vector<std::pair<int, bool>>{kBlueByPlayer, kRedByComputer,
                                                                      kBlueByComputer, kRedByComputer}));
  EXPECT_EQ(twice->t.game.Settings.ComputerSide, RedSide);
  EXPECT_EQ(twice->t.game.SideToMove, BlueSide);
}

INSTANTIATE_TEST_SUITE_P(
    EveryComputerOpponent, SwitchSides,
    testing::Values(OpponentCase{"Rookie", RookieOpponent}, OpponentCase{"Randomizer", RandomizerOpponent},
                    OpponentCase{"Apprentice", ApprenticeOpponent}, OpponentCase{"Club", ClubOpponent},
                    OpponentCase{"Expert", ExpertOpponent}, OpponentCase{"Master", MasterOpponent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwitchSides, DoesNothingWithTwoPlayersOrWithAPieceInHand) {
  // Two players: "s" changes nothing, not the sides a computer would take later, not the cursor;
  // blue is still to move, and then moves.
  const auto waiting = Play(HumanOpponent, RedSide, {kKeyDown, "s"});
  EXPECT_TRUE(waiting->recorder.turns.empty());
  EXPECT_EQ(waiting->t.game.SideToMove, BlueSide);
  EXPECT_EQ(waiting->t.game.InputPass, 1);
  EXPECT_EQ(waiting->t.game.CursorRow, 2);
  EXPECT_EQ(waiting->t.game.CursorCol, 1);
  const auto human = Play(HumanOpponent, RedSide, {"s", ClickSquare(6, 2), ClickSquare(5, 3)});
  EXPECT_EQ(human->recorder.turns, (std::vector<std::pair<int, bool>>{kBlueByPlayer}));
  EXPECT_EQ(human->t.game.Settings.ComputerSide, RedSide);
  EXPECT_EQ(human->t.game.SideToMove, RedSide);

  // A piece in hand: "s" is ignored and the piece is set down as usual; the computer answers as red.
  const auto inHand = Play(RookieOpponent, RedSide, {ClickSquare(6, 2), "s", ClickSquare(5, 3)});
  EXPECT_EQ(inHand->recorder.turns, (std::vector<std::pair<int, bool>>{kBlueByPlayer, kRedByComputer}));
  EXPECT_EQ(inHand->t.game.Settings.ComputerSide, RedSide);
  EXPECT_EQ(inHand->t.game.SideToMove, BlueSide);
}

TEST(SwitchSides, TheComputerPlayingBlueOpensTheGame) {
  // Blue moves first: with the computer on blue it moves before any key is read.
  const auto run = Play(RookieOpponent, BlueSide, {});
  EXPECT_EQ(run->recorder.turns, (std::vector<std::pair<int, bool>>{kBlueByComputer}));
  EXPECT_EQ(run->t.game.SideToMove, RedSide);
}

// Red's opening step, open whatever blue's first move was: nothing of blue's reaches row 4 or can
// be captured after one move.
const Inputs kRedOpening{ClickSquare(3, 1), ClickSquare(4, 2)};

TEST(SwitchSides, TakeBackGoesToThePlayersOwnLastTurnOnRed) {
  const auto first = Play(RookieOpponent, BlueSide, {});
  const auto second = Play(RookieOpponent, BlueSide, kRedOpening);
  ASSERT_EQ(second->recorder.turns,
            (std::vector<std::pair<int, bool>>{kBlueByComputer, kRedByPlayer, kBlueByComputer}));

  // Back past the computer's blue move and the player's red one, to red's first turn.
  const auto back = Play(RookieOpponent, BlueSide, Sequence({kRedOpening, {kKeyBackspace}}));
  EXPECT_EQ(back->t.game.SideToMove, RedSide);
  EXPECT_EQ(back->t.BoardText(), first->t.BoardText());
  EXPECT_EQ(back->t.game.TurnHistory, first->t.game.TurnHistory);
  // The computer does not answer the position taken back: it is the player's turn.
  EXPECT_EQ(back->recorder.turns.size(), second->recorder.turns.size());

  // At the player's first turn there is nothing of theirs to take back; the computer's opening
  // move stays.
  const auto none = Play(RookieOpponent, BlueSide, Sequence({kRedOpening, {kKeyBackspace, "u"}}));
  EXPECT_EQ(none->t.BoardText(), first->t.BoardText());
  EXPECT_EQ(none->t.game.SideToMove, RedSide);
}

TEST(SwitchSides, TakeBackAfterASwitchGoesToTheSideThePlayerHasNow) {
  // Blue's opening, the Rookie's answer, then "s": the computer plays blue, the player red.
  const auto afterOpening = Play(HumanOpponent, RedSide, kBlueOpening);
  const auto switched = Play(RookieOpponent, RedSide, Sequence({kBlueOpening, {"s", kKeyBackspace}}));
  // The last red turn began after blue's opening, though the computer played it then.
  EXPECT_EQ(switched->t.game.SideToMove, RedSide);
  EXPECT_EQ(switched->t.BoardText(), afterOpening->t.BoardText());
  EXPECT_EQ(switched->t.game.TurnHistory.size(), 2u);
  EXPECT_EQ(switched->t.game.Settings.ComputerSide, BlueSide);
}

TEST(SwitchSides, ANewGameKeepsTheSides) {
  // With the computer on blue: red's opening, then "New Game" and "Continue Game" from the menu.
  const auto run =
      Play(RookieOpponent, BlueSide, Sequence({kRedOpening, {kKeyEsc, kKeyDown, kKeyEnter, kKeyEnter}}));
  EXPECT_EQ(run->t.game.Settings.ComputerSide, BlueSide);
  // The new game began with the computer's blue move, and red is to move.
  EXPECT_EQ(run->recorder.turns.back(), kBlueByComputer);
  EXPECT_EQ(run->t.game.SideToMove, RedSide);
  EXPECT_EQ(run->t.game.TurnHistory.size(), 2u);
  int blueOnRow5 = 0;
  for (int col = 1; col <= 8; ++col) blueOnRow5 += run->t.game.BoardGrid(5, col) == BlueMan;
  EXPECT_EQ(blueOnRow5, 1);
}

}  // namespace
