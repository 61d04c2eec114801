/*
 * Checks how the cursor frame is drawn and how a key press becomes the two halves of a move:
 * picking a piece up (pass 1) and setting it down (pass 2). The acceptance tests put a board in
 * place, let ListCandidateMoves fill the move lists, place the cursor and, for pass 2, the
 * selected square, and then send one key to HandleMoveKey. A space is judged against those lists,
 * so they have to be filled first. The outcome is read back from InputComplete, MoveCancelled, the
 * cursor fields and the pixels on the screen.
 */
#include "core/move_input.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/move_rules.h"
#include "tests/core/core_test_support.h"

namespace {

// The blink has a period of seven calls: one in the plain colour, three bright and three dark. The
// fourteen expected colours cover two periods, so the step from the last dark frame back to plain
// is checked as well.
TEST(DrawCursorBox, BlinksPlainThenBrightThenDarkInTheSideColours) {
  struct Case {
    int side;
    std::vector<int> colours;
  };
  const std::vector<Case> cases = {
      {RedSide, {11, 12, 12, 12, 13, 13, 13, 11, 12, 12, 12, 13, 13, 13}},
      {BlueSide, {11, 14, 14, 14, 15, 15, 15, 11, 14, 14, 14, 15, 15, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    TestGame t;
    t.game.SideToMove = c.side;
    PutCursorOn(t.game, 3, 5);
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
      // Each call draws one frame and moves the blink on by one, so the colour must be read after
      // every call.
      DrawCursorBox(t.game);
      seen.push_back(t.screen.PixelAt(SquareX(5), SquareY(3)));
      // The frame is exactly the square's outline, all round.
      EXPECT_TRUE(OutlineHasColour(t.screen, SquareX(5), SquareY(3), seen.back()));
    }
    // The outline runs from x to x + 60 and from y to y + 57, which leaves 59 by 56 pixels inside.
    // All of them must still be 0 after the last frame.
    EXPECT_EQ(seen, c.colours);
    // Nothing inside the square is touched.
    EXPECT_EQ(CountColour(t.screen, SquareX(5) + 1, SquareY(3) + 1, SquareX(5) + 59, SquareY(3) + 56, 0),
              59 * 56);
  }
}

// Row and column wrap separately, also on a diagonal key. Home from (1,4) takes row 1 round to 8
// but column 4 simply to 3, giving (8,3). PgDn from (4,8) gives (5,1). A space leaves the cursor
// where it is, yet the old square still gets its plain outline back.
TEST(HandleMoveKey, MovesTheCursorWithEachAxisWrappingOnItsOwn) {
  struct Case {
    int row, col;
    std::string key;
    int toRow, toCol;
  };
  const std::vector<Case> cases = {
      {1, 4, kKeyUp, 8, 4},   {8, 4, kKeyDown, 1, 4}, {5, 1, kKeyLeft, 5, 8},  {5, 8, kKeyRight, 5, 1},
      {4, 4, kKeyUp, 3, 4},   {4, 4, kKeyDown, 5, 4}, {4, 4, kKeyLeft, 4, 3},  {4, 4, kKeyRight, 4, 5},
      {4, 4, kKeyHome, 3, 3}, {4, 4, kKeyPgUp, 3, 5}, {4, 4, kKeyEnd, 5, 3},   {4, 4, kKeyPgDn, 5, 5},
      {1, 1, kKeyHome, 8, 8}, {1, 8, kKeyPgUp, 8, 1}, {8, 1, kKeyEnd, 1, 8},   {8, 8, kKeyPgDn, 1, 1},
      {1, 4, kKeyHome, 8, 3}, {4, 8, kKeyPgDn, 5, 1}, {4, 4, kKeySpace, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.row << "," << c.col << ") key " << int(c.key.back()));
    TestGame t;
    PutCursorOn(t.game, c.row, c.col);
    // A blinking frame is on the old square; the key puts the plain outline back.
    t.screen.DrawBox(SquareX(c.col), SquareY(c.row), SquareX(c.col) + 60, SquareY(c.row) + 57, 14);
    // HandleMoveKey takes the key by reference and may rewrite it, so it gets a copy and the case
    // stays const.
    std::string key = c.key;
    HandleMoveKey(t.game, key, 1);
    EXPECT_EQ(t.game.CursorRow, c.toRow);
    EXPECT_EQ(t.game.CursorCol, c.toCol);
    EXPECT_EQ(t.game.CursorX, SquareX(c.toCol));
    EXPECT_EQ(t.game.CursorY, SquareY(c.toRow));
    EXPECT_TRUE(OutlineHasColour(t.screen, SquareX(c.col), SquareY(c.row), kOutlineColour));
  }
}

// Blue has a capture with the man on (6,2) and only simple moves with the man on (6,6).
const std::initializer_list<std::string> kCaptureBoard = {
    "- . - . - . - .",  //
    ". - . - . - . -",  //
    "- . - . - . - .",  //
    ". - . - . - . -",  //
    "- . r . - . - .",  //
    ". b . - . b . -",  //
    "- . - . - . - .",  //
    ". - . - . - . -",  //
};

// Pass 1 accepts a square only if a move in the list in force starts there. On the capture board
// that list holds captures alone, so the man on (6,6) is refused although it could step. On the
// other board the man on (7,1) has its one forward square, (6,2), taken by its own side. A refusal
// leaves the input open and is not a cancelled move.
TEST(HandleMoveKey, PicksUpOnlyAPieceWithAListedMoveAndCapturesFirst) {
  struct Case {
    const char* what;
    bool captureBoard;
    int row, col;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"the man that can capture", true, 6, 2, true},
      {"a man with only simple moves while a capture exists", true, 6, 6, false},
      {"the opponent's man", true, 5, 3, false},
      {"an empty square", true, 4, 4, false},
      {"a light square", true, 4, 3, false},
      {"a man with a simple move when nobody can capture", false, 6, 6, true},
      {"a man that is blocked", false, 7, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    if (c.captureBoard) {
      t.SetBoard(kCaptureBoard);
    } else {
      t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
                  "- . - . - . - .", ". b . - . b . -", "b . - . - . - .", ". - . - . - . -"});
    }
    ListCandidateMoves(t.game);
    PutCursorOn(t.game, c.row, c.col);
    std::string key = kKeySpace;
    HandleMoveKey(t.game, key, 1);
    EXPECT_EQ(t.game.InputComplete, c.accepted);
    EXPECT_FALSE(t.game.MoveCancelled);
  }
}

// The caller sees Enter turned into a space through the reference, so code that looks at the key
// afterwards needs to know only one of them.
TEST(HandleMoveKey, EnterActsAsSpaceAndIsRewrittenToIt) {
  TestGame t;
  t.SetBoard(kCaptureBoard);
  ListCandidateMoves(t.game);
  PutCursorOn(t.game, 6, 2);
  std::string key = kKeyEnter;
  HandleMoveKey(t.game, key, 1);
  EXPECT_TRUE(t.game.InputComplete);
  EXPECT_EQ(key, kKeySpace);
}

// Pass 2 compares both ends of the move. Square (4,4) is a listed destination, but only from
// (6,2), so it is refused when (6,6) is selected. Choosing the piece's own square completes the
// input with MoveCancelled set, except while ContinueJump is on, when a capture under way can't be
// put back.
TEST(HandleMoveKey, SetsDownOnlyOnAListedDestinationOrPutsBack) {
  struct Case {
    const char* what;
    int fromRow, fromCol, toRow, toCol;
    bool continuing;
    bool accepted;
    bool cancelled;
  };
  const std::vector<Case> cases = {
      {"the capture's landing square", 6, 2, 4, 4, false, true, false},
      {"a simple step while a capture exists", 6, 2, 5, 1, false, false, false},
      {"another piece's capture destination", 6, 6, 4, 4, false, false, false},
      {"the piece's own square puts it back", 6, 2, 6, 2, false, true, true},
      {"no put-back during a continued capture", 6, 2, 6, 2, true, false, false},
      {"a continued capture still lands on its listed square", 6, 2, 4, 4, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.SetBoard(kCaptureBoard);
    ListCandidateMoves(t.game);
    t.game.ContinueJump = c.continuing;
    SelectSquare(t.game, c.fromRow, c.fromCol);
    PutCursorOn(t.game, c.toRow, c.toCol);
    std::string key = kKeySpace;
    HandleMoveKey(t.game, key, 2);
    EXPECT_EQ(t.game.InputComplete, c.accepted);
    EXPECT_EQ(t.game.MoveCancelled, c.cancelled);
  }
}

TEST(HandleMoveKey, SetsDownASimpleMoveOnlyWhereListed) {
  TestGame t;
  t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
              "- . - . - . - .", ". - . - . b . -", "- . - . - . - .", ". - . - . - . -"});
  ListCandidateMoves(t.game);
  SelectSquare(t.game, 6, 6);
  for (const auto& [row, col, accepted] :
       std::vector<std::tuple<int, int, bool>>{{5, 5, true}, {5, 7, true}, {7, 5, false}, {4, 4, false}}) {
    SCOPED_TRACE(::testing::Message() << row << "," << col);
    // The same game serves all four squares, so the flag is cleared to keep the result of an
    // accepted square from passing for that of the next.
    t.game.InputComplete = false;
    PutCursorOn(t.game, row, col);
    std::string key = kKeySpace;
    HandleMoveKey(t.game, key, 2);
    EXPECT_EQ(t.game.InputComplete, accepted);
  }
}

// With ContinueJump set, pass 1 doesn't look at the square: (1,1) is empty here and the space
// still completes the input. The destination is still checked in pass 2.
TEST(HandleMoveKey, AcceptsAnySquareWhenACaptureMustBeContinued) {
  TestGame t;
  t.SetBoard(kCaptureBoard);
  ListCandidateMoves(t.game);
  t.game.ContinueJump = true;
  PutCursorOn(t.game, 1, 1);
  std::string key = kKeySpace;
  HandleMoveKey(t.game, key, 1);
  EXPECT_TRUE(t.game.InputComplete);
}

TEST(HandleMoveKey, MovementKeysNeverCompleteAPass) {
  TestGame t;
  t.SetBoard(kCaptureBoard);
  ListCandidateMoves(t.game);
  // With this flag a space would complete pass 1 on any square, so it is the key alone that keeps
  // the input open here.
  t.game.ContinueJump = true;
  SelectSquare(t.game, 6, 2);
  PutCursorOn(t.game, 5, 3);
  for (int pass = 1; pass <= 2; ++pass) {
    // PgDn from (5,3) lands on (6,4), then Home back on (5,3); neither is a space.
    for (const std::string& k : {kKeyPgDn, kKeyHome}) {
      std::string key = k;
      HandleMoveKey(t.game, key, pass);
      EXPECT_FALSE(t.game.InputComplete);
    }
  }
}

TEST(RecordSelection, RemembersTheSquareAndFramesItFourPixelsWideInside) {
  TestGame t;
  t.game.SideToMove = RedSide;
  PutCursorOn(t.game, 2, 4);
  RecordSelection(t.game);
  EXPECT_EQ(t.game.SelectedRow, 2);
  EXPECT_EQ(t.game.SelectedCol, 4);
  EXPECT_EQ(t.game.SelectedX, SquareX(4));
  EXPECT_EQ(t.game.SelectedY, SquareY(2));
  const int x = SquareX(4);
  const int y = SquareY(2);
  // The outline itself stays as it was.
  EXPECT_EQ(t.screen.PixelAt(x, y), 0);
  EXPECT_EQ(t.screen.PixelAt(x + 60, y + 57), 0);
  // Four rings inside it, in red's bright colour, on all four sides.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(t.screen.PixelAt(x + k, y + 28), 12);
    EXPECT_EQ(t.screen.PixelAt(x + 60 - k, y + 28), 12);
    EXPECT_EQ(t.screen.PixelAt(x + 30, y + k), 12);
    EXPECT_EQ(t.screen.PixelAt(x + 30, y + 57 - k), 12);
  }
  // Nothing further in.
  EXPECT_EQ(CountColour(t.screen, x + 5, y + 5, x + 55, y + 52, 12), 0);
  // Counts the whole frame: 59 * 56 = 3304 pixels inside the outline less the untouched 51 * 48 =
  // 2448 in the middle leaves 856 in colour 12.
  EXPECT_EQ(CountColour(t.screen, x + 1, y + 1, x + 59, y + 56, 12), 59 * 56 - 51 * 48);
}

}  // namespace
