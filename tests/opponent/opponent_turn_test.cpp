/*
 * Runs the computer's turn on candidate lists filled by hand and reads its choice back from the
 * selection and cursor fields. The move itself is not carried out, so one game can be asked again
 * and again. The Rookie tests depend on kReplacementBoard, whose candidates have known scores; the
 * Randomizer tests depend on seeding the screen's random numbers. Further tests cover what a turn
 * does on the side: wiping the old cursor frame and cycling the palette.
 */
#include "opponent/opponent_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponent/move_scoring.h"
#include "tests/opponent/opponent_fixtures.h"
#include "tests/support/test_game.h"

namespace {

// A red king on (3,3), whose neighbour on (4,2) the blue man on (5,1) could jump once the king has
// left, and a red man on (2,6).
//   (3,3)->(4,4): attacked (the blue man on (5,5) lands on the vacated origin), leaves cover: all 0
//   (3,3)->(2,2) and (3,3)->(2,4): safe, but leave cover: SafeLanding only
//   (2,6)->(3,7): attacked from (4,8), keeps cover: KeepsCover only
constexpr const char* kReplacementBoard = R"(
- . - . - . - .
. - . - . r . -
- . R . - . - .
. r . - . - . b
b . - . b . - .
. - . - . b . -
- . - . - . - .
. - . - . - . -
)";
// Named after the flags they earn on kReplacementBoard. Moving a piece on that board can change
// these scores and with them the meaning of the choice cases.
constexpr MoveEntry kNothing{3, 3, 4, 4};
constexpr MoveEntry kSafeOnly{3, 3, 2, 2};
constexpr MoveEntry kSafeOnlyToo{3, 3, 2, 4};
constexpr MoveEntry kKeepsOnly{2, 6, 3, 7};

// Slot 0 stays unused and next ends one past the last entry, so three moves fill slots 1 to 3 and
// leave next at 4. An empty vector leaves next at 1, which means no moves. The moves must fit the
// list.
void FillList(MoveList& list, int& next, const std::vector<MoveEntry>& moves) {
  ClearMoveList(list);
  next = 1;
  for (const MoveEntry& move : moves) list[static_cast<std::size_t>(next++)] = move;
}

void SetSimpleMoves(Game& game, const std::vector<MoveEntry>& moves) {
  FillList(game.SimpleMoveList, game.SimpleMoveNext, moves);
}

// The origin comes from the selection and the destination from the cursor, so this is the
// computer's choice only after PlayComputerTurn has run.
MoveEntry ChosenMove(const Game& game) {
  return {game.SelectedRow, game.SelectedCol, game.CursorRow, game.CursorCol};
}

// Guards the choice tests below: if a scoring rule changes, this fails first and shows that the
// board, not the choice, needs another look.
TEST(RookieChoice, TheBoardScoresItsCandidatesAsDesigned) {
  TestGame t;
  t.SetBoard(kReplacementBoard);
  const MoveScore safeOnly{.SafeLanding = 1};
  EXPECT_EQ(ScoreOf(t.game, kNothing), MoveScore{});
  EXPECT_EQ(ScoreOf(t.game, kSafeOnly), safeOnly);
  EXPECT_EQ(ScoreOf(t.game, kSafeOnlyToo), safeOnly);
  EXPECT_EQ(ScoreOf(t.game, kKeepsOnly), MoveScore{.KeepsCover = 1});
}

// The first candidate starts as the best, and a later one must dominate it to take over, so list
// order decides both ties and trade-offs. In the last case kSafeOnly replaces kNothing, then
// kKeepsOnly fails against it because its SafeLanding is 0. Measured against kNothing, kKeepsOnly
// would have won.
TEST(RookieChoice, ALaterCandidateReplacesTheBestOnlyWhenAtLeastAsGoodEverywhere) {
  struct Case {
    const char* what;
    std::vector<MoveEntry> candidates;
    MoveEntry expected;
  };
  const std::vector<Case> cases = {
      {"equal scores give the second", {kSafeOnly, kSafeOnlyToo}, kSafeOnlyToo},
      {"equal scores give the second, either way round", {kSafeOnlyToo, kSafeOnly}, kSafeOnly},
      {"a trade-off keeps the first", {kSafeOnly, kKeepsOnly}, kSafeOnly},
      {"a trade-off keeps the first, either way round", {kKeepsOnly, kSafeOnly}, kKeepsOnly},
      {"a worse candidate does not replace", {kSafeOnly, kNothing}, kSafeOnly},
      {"candidate 3 is compared with candidate 2, not 1", {kNothing, kSafeOnly, kKeepsOnly}, kSafeOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.SetBoard(kReplacementBoard);
    t.game.SideToMove = RedSide;
    t.game.Settings.OpponentType = RookieOpponent;
    SetSimpleMoves(t.game, c.candidates);
    PlayComputerTurn(t.game);
    EXPECT_EQ(ChosenMove(t.game), c.expected);
  }
}

// A capture, and a crowning step that would beat it on every flag if simple moves were allowed.
constexpr const char* kCaptureBoard = R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . b . - . -
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
)";

TEST(ComputerTurn, OnlyCapturesAreChosenWhenCapturesExist) {
  for (const int opponent : {RookieOpponent, RandomizerOpponent}) {
    SCOPED_TRACE(opponent);
    TestGame t;
    t.SetBoard(kCaptureBoard);
    t.game.SideToMove = RedSide;
    t.game.Settings.OpponentType = opponent;
    FillList(t.game.JumpList, t.game.JumpListNext, {{3, 3, 5, 5}});
    SetSimpleMoves(t.game, {{7, 3, 8, 4}, {7, 3, 8, 2}, {3, 3, 4, 2}});
    // A Randomizer drawing from all four listed moves might hit the capture once by luck, but
    // hardly for 20 seeds in a row.
    for (int seed = 1; seed <= 20; ++seed) {
      t.screen.SeedRandom(seed);
      PlayComputerTurn(t.game);
      EXPECT_EQ(ChosenMove(t.game), (MoveEntry{3, 3, 5, 5}));
    }
  }
}

TEST(ComputerTurn, HandsTheChosenMoveOverInTheSelectionAndCursor) {
  for (const int opponent : {RookieOpponent, RandomizerOpponent}) {
    SCOPED_TRACE(opponent);
    TestGame t;
    t.SetBoard(kReplacementBoard);
    t.game.SideToMove = RedSide;
    t.game.Settings.OpponentType = opponent;
    // With a single candidate the Randomizer's choice is certain too, so both opponents can be
    // held to the same numbers.
    SetSimpleMoves(t.game, {kKeepsOnly});
    const std::vector<std::string> before = t.BoardText();
    PlayComputerTurn(t.game);
    EXPECT_EQ(t.game.SelectedRow, 2);
    EXPECT_EQ(t.game.SelectedCol, 6);
    EXPECT_EQ(t.game.SelectedY, 69);   // 57 x 2 - 45
    EXPECT_EQ(t.game.SelectedX, 312);  // 60 x 6 - 48
    EXPECT_EQ(t.game.CursorRow, 3);
    EXPECT_EQ(t.game.CursorCol, 7);
    EXPECT_EQ(t.game.CursorY, 126);  // 57 x 3 - 45
    EXPECT_EQ(t.game.CursorX, 372);  // 60 x 7 - 48
    EXPECT_EQ(t.BoardText(), before) << "choosing a move leaves the board to ExecuteMove";
  }
}

TEST(ComputerTurn, ClearsTheCursorFrameTheHumanLeftBlinking) {
  for (const int opponent : {RookieOpponent, RandomizerOpponent}) {
    SCOPED_TRACE(opponent);
    TestGame t;
    t.SetBoard(kReplacementBoard);
    t.game.SideToMove = RedSide;
    t.game.Settings.OpponentType = opponent;
    // The blue player's cursor was last drawn on (8,8) in bright blue.
    t.game.CursorRow = 8;
    t.game.CursorCol = 8;
    // The corner of (8,8): 60 x 8 - 48 = 432 and 57 x 8 - 45 = 411. The box drawn below spans one
    // square, 60 by 57.
    t.game.CursorX = 432;
    t.game.CursorY = 411;
    t.screen.DrawBox(432, 411, 492, 468, BrightColour(BlueSide));
    // Neither destination is (8,8), so the new cursor position cannot account for a change there.
    // The turn overwrites the cursor fields, so the old frame has to be wiped while its position
    // is still known.
    SetSimpleMoves(t.game, {kSafeOnly, kKeepsOnly});
    PlayComputerTurn(t.game);
    EXPECT_EQ(CountColour(t.screen, 432, 411, 492, 468, BrightColour(BlueSide)), 0);
    // The left side of (8,8)'s outline is back in the outline colour.
    EXPECT_EQ(t.screen.PixelAt(432, 440), kOutlineColour);
  }
}

// The reference game has the same seed and draws once per turn. One draw too many or too few would
// put the two streams out of step, which the comparison at the end shows. A single candidate must
// still cost a draw.
TEST(RandomizerChoice, DrawsExactlyOneNumberPerTurnAndReachesEveryCandidate) {
  for (const int candidates : {1, 5, 48}) {
    SCOPED_TRACE(candidates);
    TestGame t;
    TestGame reference;
    t.game.SideToMove = RedSide;
    t.game.Settings.OpponentType = RandomizerOpponent;
    // The Randomizer never reads the board, so any distinct entries do.
    std::vector<MoveEntry> moves;
    // The first two numbers already tell the entries apart: k = 1 gives (1,1), k = 9 gives (2,1)
    // and k = 48 gives (6,8).
    for (int k = 1; k <= candidates; ++k)
      moves.push_back(MoveEntry{(k - 1) / 8 + 1, (k - 1) % 8 + 1, k % 8 + 1, (k + 3) % 8 + 1});
    SetSimpleMoves(t.game, moves);
    t.screen.SeedRandom(4711);
    reference.screen.SeedRandom(4711);
    constexpr int kTurns = 1000;
    std::vector<int> timesChosen(static_cast<std::size_t>(candidates) + 1, 0);
    for (int turn = 0; turn < kTurns; ++turn) {
      PlayComputerTurn(t.game);
      reference.screen.RandomUnit();
      int chosen = 0;
      for (int k = 1; k <= candidates; ++k)
        if (t.game.SimpleMoveList[static_cast<std::size_t>(k)] == ChosenMove(t.game)) chosen = k;
      // Stops here because 0 is no candidate's number, and counting it would hide the stray move.
      ASSERT_NE(chosen, 0) << "the chosen move is not a listed one";
      ++timesChosen[static_cast<std::size_t>(chosen)];
    }
    for (int k = 1; k <= candidates; ++k) EXPECT_GT(timesChosen[static_cast<std::size_t>(k)], 0) << k;
    // Both streams have drawn kTurns numbers, so they go on alike.
    EXPECT_EQ(t.screen.RandomUnit(), reference.screen.RandomUnit());
  }
}

TEST(ComputerTurn, CyclesThePaletteOncePerCandidateForTheRookieOnly) {
  struct Case {
    int opponent;
    const char* cycling;
    int expectedSteps;
  };
  for (const Case& c :
       {Case{RookieOpponent, "On", 3}, Case{RookieOpponent, "Off", 0}, Case{RandomizerOpponent, "On", 0}}) {
    SCOPED_TRACE(std::to_string(c.opponent) + " " + c.cycling);
    TestGame t;
    t.SetBoard(kReplacementBoard);
    t.game.SideToMove = RedSide;
    t.game.Settings.OpponentType = c.opponent;
    t.game.Settings.PaletteCycling = c.cycling;
    // Distinct values, so that a shift by even one entry shows.
    for (int i = 0; i < 16; ++i) t.game.PaletteTable[static_cast<std::size_t>(i)] = 100 + i;
    const ColourTable before = t.game.PaletteTable;
    SetSimpleMoves(t.game, {kNothing, kSafeOnly, kKeepsOnly});
    PlayComputerTurn(t.game);
    for (int i = 1; i <= 10; ++i) {
      // A step moves the colours of entries 1 to 10 down by one, and entry 1 wraps round to 10.
      // After three steps entry 1 holds the old 4 and entry 8 the old 1. Three candidates give
      // three steps, not two, so the first one counts although it has nothing to be compared with.
      const int from = (i - 1 + c.expectedSteps) % 10 + 1;
      EXPECT_EQ(t.game.PaletteTable[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(from)])
          << "entry " << i;
    }
    // Entries 0 and 11 border the cycled range and must stay put.
    EXPECT_EQ(t.game.PaletteTable[0], before[0]);
    EXPECT_EQ(t.game.PaletteTable[11], before[11]);
  }
}

}  // namespace
