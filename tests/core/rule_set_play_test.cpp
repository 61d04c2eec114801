// Moves under the other rule sets: the legs the game lists for a board, each leg carried out on the
// board and the screen, the pieces taken drawn marked until a flying capture ends, and a take-back
// in the middle of one.
#include "core/rule_set_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/move_input.h"
#include "core/move_rules.h"
#include "core/take_back.h"
#include "opponent/engine_grid.h"
#include "services/keys.h"
#include "tests/core/core_test_support.h"
#include "tests/support/engine_moves.h"

namespace {

// A blue king on (8,2) takes the red man on (6,4) and may land on (5,5) to (2,8), but only from
// (4,6) can it go on, over (3,5) to (2,4) or (1,3). Where a capture may go on, it must. The red
// man on (1,1) plays no part.
const char* const kFlyingCapture = R"(
r . - . - . - .
. - . - . - . -
- . - . r . - .
. - . - . - . -
- . - . - . - .
. - . r . - . -
- . - . - . - .
. B . - . - . -
)";

// The blue man on (6,2) takes two red men, over (5,3) and (3,5); the one on (6,8) takes one, over
// (5,7). The red man on (2,4) keeps the second from going on.
const char* const kTwoOrOne = R"(
- . - . - . - .
. - . r . - . -
- . - . r . - .
. - . - . - . -
- . r . - . r .
. b . - . - . b
- . - . - . - .
. - . - . - . -
)";

// The blue king on (8,2) can take the red man on (6,4); the blue man on (6,8) the one on (5,7),
// whose way on from (4,6) the blue man blocks.
const char* const kKingOrMan = R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . r .
. - . r . - . b
- . - . - . - .
. B . - . - . -
)";

// The blue man on (6,2) can take a red king, the one on (6,8) a red man.
const char* const kManBeforeKing = R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . R . - . r .
. b . - . - . b
- . - . - . - .
. - . - . - . -
)";
// The blue king on (4,4) can take the red man on (3,3), the blue man on (6,8) the one on (5,7).
const char* const kKingBeforeMan = R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . B . - . -
- . - . - . r .
. - . - . - . b
- . - . - . - .
. - . - . - . -
)";

// The blue king on (8,2) has a free diagonal up to (2,8); the red man on (7,1) blocks the other.
const char* const kLongSteps = R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
r . - . - . - .
. B . - . - . b
)";

// The blue man on (3,3) takes the red man on (2,4) and lands on the far row at (1,5), from where
// the red man on (2,6) stands to be taken next.
const char* const kCrownInCapture = R"(
- . - . - . - .
. - . r . r . -
- . b . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)";

struct Leg {
  MoveEntry move;
  // What the game lists after it: empty once the move has ended.
  std::vector<MoveEntry> next;
};

struct Case {
  const char* what;
  const engine::Rules* rules;
  const char* board;
  std::vector<MoveEntry> listed;  // at the turn's start
  std::vector<Leg> legs;          // played one after another
  int landing;                    // the cell code on the last landing square once the move is over
};

const std::vector<Case> kCases = {
    {"Russian flying king steps any distance",
     &engine::kRussianRules,
     kLongSteps,
     {{8, 2, 2, 8}, {8, 2, 3, 7}, {8, 2, 4, 6}, {8, 2, 5, 5}, {8, 2, 6, 4}, {8, 2, 7, 3}, {8, 8, 7, 7}},
     {{{8, 2, 3, 7}, {}}},
     BlueKing},
    {"Russian flying king lands only where it goes on",
     &engine::kRussianRules,
     kFlyingCapture,
     {{8, 2, 4, 6}},
     {{{8, 2, 4, 6}, {{4, 6, 1, 3}, {4, 6, 2, 4}}}, {{4, 6, 1, 3}, {}}},
     BlueKing},
    {"Brazilian flying king, the other landing",
     &engine::kBrazilianRules,
     kFlyingCapture,
     {{8, 2, 4, 6}},
     {{{8, 2, 4, 6}, {{4, 6, 1, 3}, {4, 6, 2, 4}}}, {{4, 6, 2, 4}, {}}},
     BlueKing},
    {"Russian lets either capture be chosen",
     &engine::kRussianRules,
     kTwoOrOne,
     {{6, 2, 4, 4}, {6, 8, 4, 6}},
     {{{6, 8, 4, 6}, {}}},
     BlueMan},
    {"Brazilian takes the most pieces",
     &engine::kBrazilianRules,
     kTwoOrOne,
     {{6, 2, 4, 4}},
     {{{6, 2, 4, 4}, {{4, 4, 2, 6}}}, {{4, 4, 2, 6}, {}}},
     BlueMan},
    {"Russian flying king's landings beside a man's capture",
     &engine::kRussianRules,
     kKingOrMan,
     {{6, 8, 4, 6}, {8, 2, 2, 8}, {8, 2, 3, 7}, {8, 2, 4, 6}, {8, 2, 5, 5}},
     {{{8, 2, 3, 7}, {}}},
     BlueKing},
    {"Czech king captures first",
     &engine::kCzechRules,
     kKingOrMan,
     {{8, 2, 2, 8}, {8, 2, 3, 7}, {8, 2, 4, 6}, {8, 2, 5, 5}},
     {{{8, 2, 5, 5}, {}}},
     BlueKing},
    {"English man takes a king",
     &engine::kEnglishRules,
     kManBeforeKing,
     {{6, 2, 4, 4}, {6, 8, 4, 6}},
     {{{6, 2, 4, 4}, {}}},
     BlueMan},
    {"Italian man never takes a king",
     &engine::kItalianRules,
     kManBeforeKing,
     {{6, 8, 4, 6}},
     {{{6, 8, 4, 6}, {}}},
     BlueMan},
    {"Italian king's capture before a man's",
     &engine::kItalianRules,
     kKingBeforeMan,
     {{4, 4, 2, 2}},
     {{{4, 4, 2, 2}, {}}},
     BlueKing},
    {"English crowning ends the capture",
     &engine::kEnglishRules,
     kCrownInCapture,
     {{3, 3, 1, 5}},
     {{{3, 3, 1, 5}, {}}},
     BlueKing},
    {"Russian crowned goes on as a flying king",
     &engine::kRussianRules,
     kCrownInCapture,
     {{3, 3, 1, 5}},
     {{{3, 3, 1, 5}, {{1, 5, 3, 7}, {1, 5, 4, 8}}}, {{1, 5, 4, 8}, {}}},
     BlueKing},
    {"Brazilian passes the far row as a man",
     &engine::kBrazilianRules,
     kCrownInCapture,
     {{3, 3, 1, 5}},
     {{{3, 3, 1, 5}, {{1, 5, 3, 7}}}, {{1, 5, 3, 7}, {}}},
     BlueMan},
    {"Pool passes the far row as a man",
     &engine::kPoolRules,
     kCrownInCapture,
     {{3, 3, 1, 5}},
     {{{3, 3, 1, 5}, {{1, 5, 3, 7}}}, {{1, 5, 3, 7}, {}}},
     BlueMan},
};

// One leg as the turn loop plays it: selected, carried out, and the capture's next legs listed.
void PlayLeg(Game& game, const MoveEntry& leg) {
  const bool capture = CapturesListed(game);
  SelectMove(game, leg);
  ExecuteMove(game);
  if (capture) {
    ListContinuedCaptures(game);
    game.ContinueJump = CapturesListed(game);
  }
}

// The squares a move visits, as the engine numbers them: its origin, then each landing.
std::vector<int> SquaresOf(const std::vector<Leg>& legs) {
  std::vector<int> squares{engine::SquareIndexAt(legs.front().move.fromRow, legs.front().move.fromCol)};
  for (const Leg& leg : legs) squares.push_back(engine::SquareIndexAt(leg.move.toRow, leg.move.toCol));
  return squares;
}

// Every playable square shows the image of its cell, unmarked.
void ExpectSquaresShowTheirCells(const TestGame& t) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      EXPECT_TRUE(SquareShows(t.screen, row, col, SquareImageFor(t.game, t.game.BoardGrid(row, col))))
          << row << "," << col;
    }
  }
}

std::vector<std::string> RowsOf(const char* block) {
  TestGame t;
  t.SetBoard(block);
  return t.BoardText();
}

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

void StartUnder(TestGame& t, const engine::Rules& rules, const char* board) {
  StartOn(t, RowsOf(board), BlueSide);
  t.game.Rules = &rules;
  ListCandidateMoves(t.game);
}

TEST(RuleSetPlay, ListsEachLegTheRulesAllowAndEndsOnTheEnginesPosition) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    StartUnder(t, *c.rules, c.board);
    const engine::Position start = PositionFromGrid(t.game.BoardGrid, BlueSide);
    EXPECT_EQ(std::vector<MoveEntry>(ActiveMoves(t.game).begin(), ActiveMoves(t.game).end()), c.listed);
    for (const Leg& leg : c.legs) {
      ASSERT_TRUE(IsListed(ActiveMoves(t.game), leg.move));
      PlayLeg(t.game, leg.move);
      const std::vector<MoveEntry> next = Listed(t.game.JumpList, t.game.JumpListNext);
      EXPECT_EQ(next, leg.next);
      EXPECT_EQ(t.game.ContinueJump, !leg.next.empty());
    }
    ExpectSameBoard(t.game.BoardGrid, EngineBoardAfter(start, *c.rules, SquaresOf(c.legs)));
    const MoveEntry& last = c.legs.back().move;
    EXPECT_EQ(t.game.BoardGrid(last.toRow, last.toCol), c.landing);
    // Nothing taken is left standing or marked.
    ExpectSquaresShowTheirCells(t);
  }
}

// The pixels inside square (row, col) in the capturing side's bright colour: the mark of a piece
// taken (the red man's image has none of blue's).
int MarkPixels(const TestGame& t, int row, int col) {
  return CountColour(t.screen, SquareX(col) + 1, SquareY(row) + 1, SquareX(col) + kSquareWidth - 1,
                     SquareY(row) + kSquareHeight - 1, BrightColour(BlueSide));
}

TEST(RuleSetPlay, PiecesTakenStayMarkedUntilTheFlyingCaptureEnds) {
  TestGame t;
  StartUnder(t, engine::kRussianRules, kFlyingCapture);
  ASSERT_EQ(MarkPixels(t, 6, 4), 0);
  PlayLeg(t.game, {8, 2, 4, 6});
  // Taken, the man stands and blocks: the king may not pass it back towards (7,3).
  EXPECT_EQ(t.game.BoardGrid(6, 4), RedMan);
  EXPECT_GT(MarkPixels(t, 6, 4), 100);
  EXPECT_FALSE(SquareShows(t.screen, 6, 4, t.game.RedManImage));
  EXPECT_EQ(MarkPixels(t, 3, 5), 0) << "not taken yet";
  EXPECT_TRUE(SquareShows(t.screen, 4, 6, t.game.BlueKingImage));
  // A box drawn over the board and taken away again: the mark comes back with the squares.
  t.screen.PutImage(SquareX(4) + 1, SquareY(6) + 1, t.game.RedManImage);
  DrawTakenMarks(t.game);
  EXPECT_GT(MarkPixels(t, 6, 4), 100);

  PlayLeg(t.game, {4, 6, 2, 4});
  EXPECT_FALSE(t.game.ContinueJump);
  for (const auto& [row, col] : {std::pair{6, 4}, std::pair{3, 5}}) {
    EXPECT_EQ(t.game.BoardGrid(row, col), EmptySquare);
    EXPECT_TRUE(SquareShows(t.screen, row, col, t.game.EmptySquareImage)) << row << "," << col;
  }
}

TEST(RuleSetPlay, TakeBackInTheMiddleOfACapturePutsTheTurnsStartBackUnmarked) {
  for (const engine::Rules* rules : {&engine::kRussianRules, &engine::kBrazilianRules}) {
    SCOPED_TRACE(rules->name);
    TestGame t;
    StartUnder(t, *rules, kCrownInCapture);
    StartTurnHistory(t.game);
    const std::vector<MoveEntry> listed = Listed(t.game.JumpList, t.game.JumpListNext);
    PlayLeg(t.game, {3, 3, 1, 5});
    ASSERT_TRUE(t.game.ContinueJump);
    ASSERT_GT(MarkPixels(t, 2, 4), 100);
    t.game.InputPass = 2;
    RecordSelection(t.game);
    TakeBackMove(t.game);
    ASSERT_TRUE(t.game.TurnTakenBack);
    EXPECT_EQ(t.BoardText(), RowsOf(kCrownInCapture));
    ExpectSquaresShowTheirCells(t);
    // The turn begins afresh with the same legs.
    ListCandidateMoves(t.game);
    EXPECT_EQ(Listed(t.game.JumpList, t.game.JumpListNext), listed);
    EXPECT_TRUE(t.game.CaptureSquares.empty());
  }
}

// At the keyboard, through the turn loop: (8,2) picked up; (5,5), a landing from where the king
// could not go on, refused; (4,6) taken; the king, picked up again without a key, flies on to (1,3).
const std::vector<std::string> kFlyingCaptureKeys = {kKeyDown, kKeyDown, kKeyDown,  kKeyDown,  kKeyDown,
                                                     kKeyDown, kKeyDown, kKeyRight, kKeySpace, kKeyPgUp,
                                                     kKeyPgUp, kKeyPgUp, kKeySpace, kKeyPgUp,  kKeySpace};

TEST(RuleSetPlay, TheTurnLoopPlaysAFlyingCaptureLegByLegFromTheKeys) {
  struct LoopCase {
    const char* what;
    std::vector<std::string> keys;
    const char* after;
    int sideToMove;
  };
  const std::vector<LoopCase> cases = {
      {"the whole capture", Then(kFlyingCaptureKeys, {kKeyHome, kKeyHome, kKeyHome, kKeySpace}), R"(
r . B . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)",
       RedSide},
      {"taken back after the first leg", Then(kFlyingCaptureKeys, {kKeyBackspace}), kFlyingCapture, BlueSide},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    StartOn(t, RowsOf(kFlyingCapture), BlueSide);
    t.game.Rules = &engine::kRussianRules;
    t.display.AddKeys(c.keys, 3);
    EXPECT_THROW(GameLoop(t.game), ScriptEnded);
    EXPECT_TRUE(t.display.ScriptUsedUp());
    EXPECT_EQ(t.BoardText(), RowsOf(c.after));
    EXPECT_EQ(t.game.SideToMove, c.sideToMove);
    EXPECT_FALSE(t.game.ContinueJump);
    ExpectSquaresShowTheirCells(t);
  }
}

}  // namespace
