/*
 * Checks the move finders, the execution of a move and, through CountMoveSequences, both of them
 * together over many positions. A test sets a board from eight rows of text, has the finders fill
 * JumpList and SimpleMoveList, and compares the filled entries in order. Both lists count from 1,
 * and their Next index points one past the last entry, so a value of 1 means an empty list.
 * ExecuteMove is given no move: it works from the selected square and the cursor, which must both
 * be set before the call. Red men move towards row 8 and blue men towards row 1.
 */
#include "core/move_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/move_count.h"
#include "tests/core/core_test_support.h"

namespace {

using Moves = std::vector<MoveEntry>;

// The first string is row 1 and the first character column 1. A dot is a light square, a dash an
// empty dark one, small letters are men and capitals kings. The count test compares this board
// with the one SetStartingPosition builds, so the two must agree.
const std::initializer_list<std::string> kStartingBoard = {
    "r . r . r . r .",  //
    ". r . r . r . r",  //
    "r . r . r . r .",  //
    ". - . - . - . -",  //
    "- . - . - . - .",  //
    ". b . b . b . b",  //
    "b . b . b . b .",  //
    ". b . b . b . b",  //
};

// Only the front rows can move. For blue the men on columns 2, 4 and 6 have two steps each and the
// one on column 8 has one, which makes seven. Within a piece the lower column comes first.
TEST(MoveFinders, StartingPositionListsSevenSimpleMovesColumnByColumn) {
  TestGame t;
  t.SetBoard(kStartingBoard);
  ListCandidateMoves(t.game);
  EXPECT_EQ(t.game.JumpListNext, 1);
  EXPECT_EQ(
      Listed(t.game.SimpleMoveList, t.game.SimpleMoveNext),
      (Moves{
          {6, 2, 5, 1}, {6, 2, 5, 3}, {6, 4, 5, 3}, {6, 4, 5, 5}, {6, 6, 5, 5}, {6, 6, 5, 7}, {6, 8, 5, 7}}));

  t.game.SideToMove = RedSide;
  // The second call works on lists still filled with blue's moves. Exactly seven red entries show
  // that it starts them afresh instead of adding to them.
  ListCandidateMoves(t.game);
  EXPECT_EQ(t.game.JumpListNext, 1);
  EXPECT_EQ(
      Listed(t.game.SimpleMoveList, t.game.SimpleMoveNext),
      (Moves{
          {3, 1, 4, 2}, {3, 3, 4, 2}, {3, 3, 4, 4}, {3, 5, 4, 4}, {3, 5, 4, 6}, {3, 7, 4, 6}, {3, 7, 4, 8}}));
  // The entries behind the filled ones read as zeros, which no square matches.
  EXPECT_EQ(t.game.SimpleMoveList[8], MoveEntry{});
  // Slot 0 is never filled, because the numbering starts at 1.
  EXPECT_EQ(t.game.SimpleMoveList[0], MoveEntry{});
}

// One piece on one board: the captures FindJumpsFrom must list for the piece on (row, col), in
// order. An empty list means that there is none.
struct JumpCase {
  const char* what;
  std::vector<std::string> board;
  int side;
  int row, col;
  Moves expected;
};

// The order is part of what is checked: forward before backward, and the lower column first within
// each. The red king on (4,4) therefore lists (6,2), (6,6), (2,2), (2,6), while for a blue king
// forward means towards row 1. Landing squares are held to the board too: the red man on (4,2)
// could jump (5,1) only to column 0, so just the capture to (6,4) remains.
TEST(MoveFinders, CapturesKeepToTheBoardTheDirectionAndTheOrder) {
  const std::vector<JumpCase> cases = {
      {"red man in column 2 captures only towards the higher column",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". r . - . - . -",  //
        "b . b . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       RedSide,
       4,
       2,
       {{4, 2, 6, 4}}},
      {"a piece of the side not to move adds nothing",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". r . - . - . -",  //
        "b . b . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       4,
       2,
       {}},
      {"red man on row 7 captures neither off the board nor backwards",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". b . b . - . -", "- . r . - . - .", ". b . b . - . -"},
       RedSide,
       7,
       3,
       {}},
      {"red king on row 7 captures backwards",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". b . b . - . -", "- . R . - . - .", ". b . b . - . -"},
       RedSide,
       7,
       3,
       {{7, 3, 5, 1}, {7, 3, 5, 5}}},
      {"blue man on row 2 captures neither off the board nor backwards",
       {"- . - . r . r .", ". - . - . b . -", "- . - . r . r .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       2,
       6,
       {}},
      {"blue king on row 2 captures backwards",
       {"- . - . r . r .", ". - . - . B . -", "- . - . r . r .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       2,
       6,
       {{2, 6, 4, 4}, {2, 6, 4, 8}}},
      {"blue man in column 7 captures only towards the lower column",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . r . r",  //
        "- . - . - . b .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       5,
       7,
       {{5, 7, 3, 5}}},
      {"own pieces and occupied landing squares stop a capture",
       {"- . - . - . - .", ". - . - . - . -", "- . r . - . - .", ". b . r . - . -",  //
        "b . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       RedSide,
       3,
       3,
       {}},
      {"a man captures a king and a man alike, lower column first",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . R . r . - .", ". - . b . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       6,
       4,
       {{6, 4, 4, 2}, {6, 4, 4, 6}}},
      {"red king: forward (towards row 8) before backward, kings and men captured alike",
       {"- . - . - . - .", ". - . - . - . -", "- . B . b . - .", ". - . R . - . -",  //
        "- . b . B . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       RedSide,
       4,
       4,
       {{4, 4, 6, 2}, {4, 4, 6, 6}, {4, 4, 2, 2}, {4, 4, 2, 6}}},
      {"blue king: forward (towards row 1) before backward",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . r . R . -",  //
        "- . - . B . - .", ". - . R . r . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       5,
       5,
       {{5, 5, 3, 3}, {5, 5, 3, 7}, {5, 5, 7, 3}, {5, 5, 7, 7}}},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.SetBoard(c.board);
    t.game.SideToMove = c.side;
    // Called for the one square directly, on a new game whose jump list is empty. As nothing has
    // filtered the squares beforehand, the finder itself has to pass over a piece of the side not
    // to move.
    FindJumpsFrom(t.game, c.row, c.col);
    EXPECT_EQ(Listed(t.game.JumpList, t.game.JumpListNext), c.expected);
  }
}

// Appending lets one list collect the captures of several pieces. It also means that whoever wants
// the captures of a single piece must first clear the list and set JumpListNext to 1, as
// CountCaptureContinuations does.
TEST(MoveFinders, FindJumpsFromAppendsWithoutClearing) {
  TestGame t;
  t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . r . r",  //
              "- . - . - . b .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"});
  // A made-up entry in slot 1, with the index moved on to 2, stands for an earlier find. The real
  // capture, (5,7) over (4,6) to (3,5), must then land in slot 2 and leave slot 1 alone.
  t.game.JumpList[1] = {1, 1, 2, 2};
  t.game.JumpListNext = 2;
  FindJumpsFrom(t.game, 5, 7);
  EXPECT_EQ(Listed(t.game.JumpList, t.game.JumpListNext), (Moves{{1, 1, 2, 2}, {5, 7, 3, 5}}));
}

// Captures are scanned by rows, unlike simple moves, which go by columns. The man on (6,2) could
// also step to (5,1), but as soon as one capture exists no simple move is listed.
TEST(MoveFinders, CapturesAreListedRowByRowAndLeaveNoSimpleMoves) {
  TestGame t;
  // The man on (6,2) comes first column by column, the one on (4,8) first row by row.
  t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . r .", ". - . - . - . b",  //
              "- . r . - . - .", ". b . - . - . -", "b . - . - . - .", ". - . - . - . -"});
  ListCandidateMoves(t.game);
  EXPECT_EQ(Listed(t.game.JumpList, t.game.JumpListNext), (Moves{{4, 8, 2, 6}, {6, 2, 4, 4}}));
  EXPECT_EQ(t.game.SimpleMoveNext, 1);
  EXPECT_EQ(t.game.SimpleMoveList[1], MoveEntry{});
}

// The boards are chosen so that row order would give another result. In the first, the king on
// (2,2) comes before the man on (1,3) because column 2 precedes column 3. The king's backward step
// to (1,1) follows its two forward ones, and (1,3) is missing since its own man stands there.
TEST(MoveFinders, SimpleMovesGoColumnByColumnForwardBeforeBackward) {
  {
    TestGame t;
    t.SetBoard({"- . r . - . - .", ". R . - . - . r", "- . - . - . - .", ". - . - . - . -",  //
                "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"});
    t.game.SideToMove = RedSide;
    ListCandidateMoves(t.game);
    EXPECT_EQ(Listed(t.game.SimpleMoveList, t.game.SimpleMoveNext),
              (Moves{{2, 2, 3, 1}, {2, 2, 3, 3}, {2, 2, 1, 1}, {1, 3, 2, 4}, {2, 8, 3, 7}}));
  }
  {
    TestGame t;
    t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
                "- . b . - . - .", ". - . - . - . -", "b . - . - . B .", ". - . - . - . B"});
    ListCandidateMoves(t.game);
    EXPECT_EQ(Listed(t.game.SimpleMoveList, t.game.SimpleMoveNext),
              (Moves{{7, 1, 6, 2}, {5, 3, 4, 2}, {5, 3, 4, 4}, {7, 7, 6, 6}, {7, 7, 6, 8}, {7, 7, 8, 6}}));
  }
}

// The man on (3,3) has blue men on both forward squares and more blue men on the landing squares
// (5,1) and (5,5). The man on (7,1) faces (8,2), and a jump over it would leave the board. Both
// indexes at 1 is how a side without any move shows itself.
TEST(MoveFinders, BlockedSideHasNoMoveAtAll) {
  TestGame t;
  // Red still has two men, but neither can step or jump.
  t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . r . - . - .", ". b . b . - . -",  //
              "b . - . b . - .", ". - . - . - . -", "r . - . - . - .", ". b . - . - . -"});
  t.game.SideToMove = RedSide;
  ListCandidateMoves(t.game);
  EXPECT_EQ(t.game.JumpListNext, 1);
  EXPECT_EQ(t.game.SimpleMoveNext, 1);
}

// A position, one legal move in it and the board expected afterwards. The side is needed because
// the move is first looked up in that side's lists.
struct ExecuteCase {
  const char* what;
  std::vector<std::string> before;
  int side;
  MoveEntry move;
  std::vector<std::string> after;
};

TEST(ExecuteMove, ChangesTheBoardAndRedrawsTheSquaresConcerned) {
  const std::vector<ExecuteCase> cases = {
      {"simple move",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". b . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       {6, 2, 5, 1},
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "b . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"}},
      {"capture of a king removes the jumped piece",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . R . - . - .", ". - . b . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       {6, 4, 4, 2},
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". b . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"}},
      {"red man crowned by a capture into row 8",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . r . - . -", "- . - . b . - .", ". - . - . - . -"},
       RedSide,
       {6, 4, 8, 6},
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . R . -"}},
      {"blue man crowned by a step into row 1",
       {"- . - . - . - .", ". b . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       {2, 2, 1, 1},
       {"B . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"}},
      {"a red king reaching row 8 stays a king",
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . R . - . - .", ". - . - . - . -"},
       RedSide,
       {7, 3, 8, 4},
       {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . R . - . -"}},
      {"a red man on row 1 is not crowned there",
       {"- . r . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       RedSide,
       {1, 3, 2, 4},
       {"- . - . - . - .", ". - . r . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"}},
  };
  for (const ExecuteCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.MakeSquareImages();
    t.SetBoard(c.before);
    t.game.SideToMove = c.side;
    ListCandidateMoves(t.game);
    // Read before the move is made, while the lists still describe the position that the move
    // belongs to.
    const bool capture = CapturesListed(t.game);
    // Guards the case itself: a move that the finders don't list would make the checks below
    // meaningless, so the test stops here.
    ASSERT_TRUE(IsListed(ActiveMoves(t.game), c.move));
    // The selected square is the start of the move and the cursor its end. ExecuteMove learns the
    // move from these two alone.
    SelectSquare(t.game, c.move.fromRow, c.move.fromCol);
    PutCursorOn(t.game, c.move.toRow, c.move.toCol);

    ExecuteMove(t.game);

    EXPECT_EQ(t.BoardText(), c.after);
    EXPECT_FALSE(t.game.MoveCancelled);
    // Taken from the board after the move, not from the piece that set out, so a man that has just
    // been crowned must be shown with the king's image.
    const int landed = t.game.BoardGrid(c.move.toRow, c.move.toCol);
    EXPECT_TRUE(SquareShows(t.screen, c.move.toRow, c.move.toCol, SquareImageFor(t.game, landed)));
    EXPECT_TRUE(SquareShows(t.screen, c.move.fromRow, c.move.fromCol, t.game.EmptySquareImage));
    EXPECT_TRUE(OutlineHasColour(t.screen, SquareX(c.move.fromCol), SquareY(c.move.fromRow), kOutlineColour));
    if (capture) {
      // The jumped piece stands halfway between the two ends: for (6,4) to (4,2) that is (5,3).
      // Its square must be redrawn as empty too.
      const int midRow = (c.move.fromRow + c.move.toRow) / 2;
      const int midCol = (c.move.fromCol + c.move.toCol) / 2;
      EXPECT_TRUE(SquareShows(t.screen, midRow, midCol, t.game.EmptySquareImage));
    }
  }
}

// When the cursor is on the selected square itself, ExecuteMove takes it as putting the piece
// back. It sets MoveCancelled, leaves the board alone and only repairs the drawing of the square.
TEST(ExecuteMove, PutBackChangesNoCellAndWipesTheSelectionFrame) {
  TestGame t;
  t.MakeSquareImages();
  t.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
              "- . - . - . - .", ". b . - . - . -", "- . - . - . - .", ". - . - . - . -"});
  const std::vector<std::string> before = t.BoardText();
  t.screen.PutImage(SquareX(2) + 1, SquareY(6) + 1, t.game.BlueManImage);
  SelectSquare(t.game, 6, 2);
  PutCursorOn(t.game, 6, 2);
  // Paints what a selection and a blinking cursor leave behind, a ring just inside the square and
  // a coloured outline. The man's image must cover the first, and the plain outline must replace
  // the second.
  t.screen.DrawBox(SquareX(2) + 1, SquareY(6) + 1, SquareX(2) + 59, SquareY(6) + 56, 14);
  t.screen.DrawBox(SquareX(2), SquareY(6), SquareX(2) + 60, SquareY(6) + 57, 15);

  ExecuteMove(t.game);

  EXPECT_TRUE(t.game.MoveCancelled);
  EXPECT_EQ(t.BoardText(), before);
  EXPECT_TRUE(SquareShows(t.screen, 6, 2, t.game.BlueManImage));
  EXPECT_TRUE(OutlineHasColour(t.screen, SquareX(2), SquareY(6), kOutlineColour));
}

// The count catches errors that single positions miss, since each sequence runs through the
// finders, the board updates and the continued captures. At depth 2 it is 7 * 7 = 49, seven
// replies to each of seven openings. From depth 3 on it is no longer a plain power of 7.
TEST(MoveFinders, MoveCountsFromTheStartingPositionMatchThePublishedOnes) {
  TestGame t;
  SetStartingPosition(t.game);
  const std::vector<std::string> start = t.BoardText();
  // The expected numbers hold for this position only, so a different start ends the test before
  // anything is counted.
  ASSERT_EQ(start, std::vector<std::string>(kStartingBoard));
  const std::uint64_t expected[] = {7, 49, 302, 1469, 7361, 36768};
  for (int depth = 1; depth <= 6; ++depth) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    EXPECT_EQ(CountMoveSequences(t.game, depth), expected[depth - 1]);
    // The counting plays on the game's own board and takes each move back. If a piece or the side
    // were left changed, the next depth would start from another position.
    EXPECT_EQ(t.BoardText(), start);
    EXPECT_EQ(t.game.SideToMove, BlueSide);
  }
}

}  // namespace
