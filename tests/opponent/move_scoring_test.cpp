/*
 * Checks the flags of a candidate move's score on boards drawn as text. A table row gives a board,
 * a move and the expected value; the runner sets up a new game, scores the move through ScoreOf
 * and compares one flag, or the two capture flags together. The moves are Red's, so blue men jump
 * towards row 1 and crowning happens on row 8. The last two tests leave the tables: one calls the
 * scorers on a record that is already filled, the other compares whole scores with Dominates.
 */
#include "opponent/move_scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/opponent/opponent_fixtures.h"
#include "tests/support/test_game.h"

namespace {

// One candidate on a board drawn as text (r R b B, - empty, . light), and the value a flag must take.
struct FlagCase {
  const char* what;
  // From row, from column, to row, to column. The board shows the position before the move, with
  // the piece still on its origin and a captured piece still in place.
  MoveEntry move;
  bool capturing;  // the candidate lists hold captures
  int expected;
  const char* board;
};

// The two flags share a table because one threat sets one or the other, depending on the safety of
// the landing and on whether the move is a capture.
struct CaptureCase {
  const char* what;
  MoveEntry move;
  bool capturing;
  int captureNext;
  int safeCaptureNext;
  const char* board;
};

// Tells the scorers whether the move is a capture through JumpListNext alone: lists start at slot
// 1, so 1 means no captures and 2 means one. The list entries are not filled in, so a scorer
// tested here has to take the move from its argument.
void PlaceBoard(TestGame& t, const char* board, bool capturing) {
  t.SetBoard(board);
  t.game.JumpListNext = capturing ? 2 : 1;
}

// The member pointer picks the flag under test, so one runner serves several tables. The other
// flags of the same move are not looked at and may have any value.
void ExpectFlag(const std::vector<FlagCase>& cases, int MoveScore::*flag) {
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    PlaceBoard(t, c.board, c.capturing);
    const std::vector<std::string> before = t.BoardText();
    EXPECT_EQ(ScoreOf(t.game, c.move).*flag, c.expected);
    EXPECT_EQ(t.BoardText(), before) << "scoring must not change the board";
  }
}

// SafeLanding is 1 when no blue piece could jump the piece on its destination. A jump needs a
// square on both sides, so edge destinations are safe. The origin counts as empty: after
// (3,3)->(4,4) the man on (5,5) jumps back onto (3,3), giving 0. A captured piece still counts as
// present: after (3,3)x(5,5) a king on (4,4) could jump to (6,6), giving 0, while a man there
// cannot move towards row 8, giving 1.
TEST(MoveScoring, SafeLanding) {
  ExpectFlag(
      {
          {"a destination on row 8 cannot be jumped", {7, 3, 8, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . r . B . - .
. - . - . - . -
)"},
          {"a destination in column 1 cannot be jumped", {4, 2, 5, 1}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. r . - . - . -
- . - . - . - .
. b . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a destination in column 8 cannot be jumped", {3, 7, 4, 8}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . - . - . r .
. - . - . - . -
- . - . - . b .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a destination on row 1 cannot be jumped", {2, 4, 1, 3}, false, 1, R"(
- . - . - . - .
. b . R . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"the vacated origin is a landing square", {3, 3, 4, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
- . - . b . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue man jumps towards row 1 onto an empty square", {3, 3, 4, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
- . b . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue man cannot jump towards row 8", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . b . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue king jumps towards row 8", {3, 3, 4, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . B . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"an occupied landing square stops the jump", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . r . - .
. - . - . - . -
- . b . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue king behind a king's step lands on its origin", {5, 5, 4, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . B . - . - .
. - . - . - . -
- . - . R . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"the captured blue king is still on the board", {3, 3, 5, 5}, true, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . B . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a captured blue man could not have jumped back", {3, 3, 5, 5}, true, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . b . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      },
      &MoveScore::SafeLanding);
}

// KeepsCover falls to 0 when leaving the origin lets a blue piece jump a red neighbour and land
// there. With (3,3)->(4,4), the man on (5,1) can then take (4,2) and land on (3,3). From the row 1
// side this takes a king: on (1,1) it can jump (2,2), a man cannot. The flag stays 1 when the
// neighbour or the jumper is absent, so 1 does not mean that something was being covered.
TEST(MoveScoring, KeepsCover) {
  ExpectFlag(
      {
          {"red neighbour towards the lower column, blue man behind it", {3, 3, 4, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. r . - . - . -
b . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"red neighbour towards the higher column, blue man behind it", {3, 3, 4, 2}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . r . - . -
- . - . b . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"blue king behind a red neighbour towards row 1", {3, 3, 4, 4}, false, 0, R"(
B . - . - . - .
. r . - . - . -
- . r . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue man cannot jump a red neighbour towards row 8", {3, 3, 4, 4}, false, 1, R"(
b . - . - . - .
. r . - . - . -
- . r . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"blue king behind a red neighbour towards row 1, higher column", {3, 3, 4, 2}, false, 0, R"(
- . - . B . - .
. - . r . - . -
- . r . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a red neighbour with nobody behind it", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. r . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue man with no red piece between", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
b . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"an origin in column 1 still sees its one diagonal", {7, 1, 8, 2}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . B . - . - .
. r . - . - . -
R . - . - . - .
. - . - . - . -
)"},
      },
      &MoveScore::KeepsCover);
}

// GivesCover is 1 when the destination is the landing square a blue piece needs to take a red one:
// with (3,3)->(4,4), the man on (6,2) can no longer jump (5,3). Unlike in SafeLanding, the mover
// still counts on its origin. A king on (2,2) would take it on (3,3) by landing on (4,4), so
// stepping there earns the flag for the mover itself.
TEST(MoveScoring, GivesCover) {
  ExpectFlag(
      {
          {"the moving man covers itself against a blue king", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. B . - . - . -
- . r . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a blue man behind the moving man cannot jump it", {3, 3, 4, 4}, false, 0, R"(
- . - . - . - .
. b . - . - . -
- . r . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"the destination blocks a blue man's jump towards the lower column", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
- . r . - . - .
. b . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"the destination blocks a blue man's jump towards the higher column", {3, 5, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . - . r . - .
. - . - . - . -
- . - . r . - .
. - . - . b . -
- . - . - . - .
. - . - . - . -
)"},
          {"the destination blocks a blue king's jump towards row 8", {3, 3, 4, 4}, false, 1, R"(
- . - . - . - .
. - . - . B . -
- . r . r . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
          {"a red neighbour with nobody behind it", {3, 5, 4, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . r . - .
. - . - . - . -
- . - . r . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      },
      &MoveScore::GivesCover);
}

// A threat means the piece could capture from its destination. From a safe landing it sets
// SafeCaptureNext, from an attacked one CaptureNext, and after a capture CaptureNext. In the first
// case (4,4) threatens (5,5) with (6,6) empty, and red's man on (3,3) stops the jump back, so the
// result is 0 and 1; without that man it is 1 and 0. The margin around the board must not pass for
// an empty landing square: from (7,3), a jump over (8,4) would end on row 9.
TEST(MoveScoring, CaptureNextAndSafeCaptureNext) {
  const std::vector<CaptureCase> cases = {
      {"a threat from a safe destination", {3, 5, 4, 4}, false, 0, 1, R"(
- . - . - . - .
. - . - . - . -
- . r . r . - .
. - . - . - . -
- . - . b . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      {"a threat from an attacked destination", {3, 5, 4, 4}, false, 1, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . r . - .
. - . - . - . -
- . - . b . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      {"a threat after a capture, whatever the safety", {2, 2, 4, 4}, true, 1, 0, R"(
- . - . - . - .
. r . - . - . -
- . b . - . - .
. - . - . - . -
- . - . b . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      {"an occupied landing square is no threat", {3, 5, 4, 4}, false, 0, 0, R"(
- . - . - . - .
. - . - . - . -
- . r . r . - .
. - . - . - . -
- . - . b . - .
. - . - . r . -
- . - . - . - .
. - . - . - . -
)"},
      {"a man does not threaten backwards", {3, 5, 4, 4}, false, 0, 0, R"(
- . - . - . - .
. - . - . - . -
- . b . r . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      {"a king threatens backwards", {3, 5, 4, 4}, false, 0, 1, R"(
- . - . - . - .
. - . - . - . -
- . b . R . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      {"beyond row 8 lies the margin", {6, 2, 7, 3}, false, 0, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. r . - . - . -
- . - . - . - .
. b . b . - . -
)"},
      {"beyond column 1 lies the margin", {5, 3, 4, 2}, false, 0, 0, R"(
- . - . - . - .
. - . - . - . -
b . - . - . - .
. - . - . - . -
b . R . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      {"beyond column 8 lies the margin", {4, 6, 5, 7}, false, 0, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . R . b
- . - . - . - .
. - . - . - . b
- . - . - . - .
. - . - . - . -
)"},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    PlaceBoard(t, c.board, c.capturing);
    const MoveScore score = ScoreOf(t.game, c.move);
    EXPECT_EQ(score.CaptureNext, c.captureNext);
    EXPECT_EQ(score.SafeCaptureNext, c.safeCaptureNext);
  }
}

// Crowning needs a man that ends on row 8, by a step or by a capture. A king arriving there gains
// nothing, so it gets 0.
TEST(MoveScoring, Crowns) {
  ExpectFlag(
      {
          {"a man steps onto row 8", {7, 3, 8, 4}, false, 1, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
)"},
          {"a king steps onto row 8", {7, 3, 8, 4}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . R . - . - .
. - . - . - . -
)"},
          {"a man captures onto row 8", {6, 2, 8, 4}, true, 1, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. r . - . - . -
- . b . - . - .
. - . - . - . -
)"},
          {"a man steps onto row 7", {6, 2, 7, 3}, false, 0, R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. r . - . - . -
- . - . - . - .
. - . - . - . -
)"},
      },
      &MoveScore::Crowns);
}

// The Rookie reuses one record for every candidate: each scorer writes all of its flags.
TEST(MoveScoring, NothingCarriesOverFromTheLastCandidate) {
  TestGame t;
  t.SetBoard(R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . r . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)");
  // Each field starts at the opposite of the value expected below, so a flag that a scorer leaves
  // unwritten fails the comparison.
  MoveScore score{.Crowns = 1,
                  .SafeLanding = 0,
                  .KeepsCover = 0,
                  .GivesCover = 1,
                  .CaptureNext = 1,
                  .SafeCaptureNext = 1};
  const MoveEntry quietStep{4, 4, 5, 5};
  // The scorers are called directly, in ScoreOf's order, because ScoreOf starts from a zero record
  // and would hide a flag that is not reset to 0.
  ScoreSafety(t.game, quietStep, score);
  ScoreCapture(t.game, quietStep, score);
  ScoreCrowning(t.game, quietStep, score);
  EXPECT_EQ(score, (MoveScore{.Crowns = 0,
                              .SafeLanding = 1,
                              .KeepsCover = 1,
                              .GivesCover = 0,
                              .CaptureNext = 0,
                              .SafeCaptureNext = 0}));
}

// Dominates compares flag by flag, without weights or a sum. The Rookie's choice rests on this: a
// later candidate takes over on a tie but not on a trade-off.
TEST(MoveScoring, DominatesNeedsEveryFlagAtLeastAsGood) {
  const std::vector<std::pair<const char*, int MoveScore::*>> flags = {
      {"Crowns", &MoveScore::Crowns},           {"SafeLanding", &MoveScore::SafeLanding},
      {"KeepsCover", &MoveScore::KeepsCover},   {"GivesCover", &MoveScore::GivesCover},
      {"CaptureNext", &MoveScore::CaptureNext}, {"SafeCaptureNext", &MoveScore::SafeCaptureNext},
  };
  const MoveScore nothing;
  EXPECT_TRUE(Dominates(nothing, nothing)) << "an equal score replaces the best";
  for (const auto& [name, flag] : flags) {
    SCOPED_TRACE(name);
    MoveScore one;
    one.*flag = 1;
    EXPECT_TRUE(Dominates(one, nothing));
    EXPECT_FALSE(Dominates(nothing, one));
    for (const auto& [otherName, other] : flags) {
      // With the same flag on both sides the scores would be equal, and equal scores do dominate.
      if (other == flag) continue;
      // Both records hold a single 1, in different flags, so a comparison of totals would call
      // them equal. Running through all ordered pairs shows that no flag outranks another.
      MoveScore trade;
      trade.*other = 1;
      EXPECT_FALSE(Dominates(trade, one)) << "a trade-off against " << otherName << " does not replace";
    }
  }
}

}  // namespace
