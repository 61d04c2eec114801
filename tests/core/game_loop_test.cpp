#include "core/game_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/move_rules.h"
#include "tests/core/core_test_support.h"

namespace {

using Keys = std::vector<std::string>;
using Moves = std::vector<MoveEntry>;

// From the top-left square to (6,2): five rows down, one column right.
const Keys kToSixTwo = {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight};

Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class GameLoopTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& rows, int side) { StartOn(t, rows, side); }
  // Plays the keys, a few key-loop iterations apart, and stops once the game waits for more.
  void Play(const Keys& keys) {
    t.display.AddKeys(keys, 3);
    EXPECT_THROW(GameLoop(t.game), ScriptEnded);
    EXPECT_TRUE(t.display.ScriptUsedUp());
  }

  TestGame t;
};

TEST_F(GameLoopTest, AfterACaptureThatCanGoOnTheSameSideMovesAgainWithThePieceSelectedWithoutAKey) {
  Start(kDoubleCaptureRows, BlueSide);
  Play(Join({kToSixTwo, {kKeySpace, kKeyPgUp, kKeyPgUp, kKeySpace}}));

  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_TRUE(t.game.ContinueJump);
  // No key was read for the pick-up: the game already waits for the second jump's destination.
  EXPECT_EQ(t.game.InputPass, 2);
  EXPECT_EQ(t.game.SelectedRow, 4);
  EXPECT_EQ(t.game.SelectedCol, 4);
  // The landing square carries blue's selection frame.
  EXPECT_EQ(t.screen.PixelAt(SquareX(4) + 2, SquareY(4) + 28), BrightColour(BlueSide));
  EXPECT_EQ(Listed(t.game.JumpList, t.game.JumpListNext), (Moves{{4, 4, 2, 6}}));
  EXPECT_EQ(t.BoardText(), (std::vector<std::string>{
                               "r . - . - . - .", ". - . - . - . -", "- . - . r . - .", ". - . b . - . -",  //
                               "- . - . - . r .", ". - . - . - . b", "- . - . - . - .", ". b . - . - . -"}));
  EXPECT_TRUE(SquareShows(t.screen, 5, 3, t.game.EmptySquareImage));
}

TEST_F(GameLoopTest, AContinuedCaptureEndsOnlyWithItsOwnJump) {
  Start(kDoubleCaptureRows, BlueSide);
  // After the first jump, a space on the piece's own square (4,4) and one on the red man (3,5)
  // are refused; the jump to (2,6) is taken.
  Play(Join(
      {kToSixTwo,
       {kKeySpace, kKeyPgUp, kKeyPgUp, kKeySpace, kKeySpace, kKeyPgUp, kKeySpace, kKeyPgUp, kKeySpace}}));

  EXPECT_EQ(t.BoardText(), (std::vector<std::string>{
                               "r . - . - . - .", ". - . - . b . -", "- . - . - . - .", ". - . - . - . -",  //
                               "- . - . - . r .", ". - . - . - . b", "- . - . - . - .", ". b . - . - . -"}));
  // The sides were exchanged only after the last jump; red now waits for its pick-up.
  EXPECT_EQ(t.game.SideToMove, RedSide);
  EXPECT_EQ(t.game.SideWaiting, BlueSide);
  EXPECT_FALSE(t.game.ContinueJump);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_TRUE(SquareShows(t.screen, 2, 6, t.game.BlueManImage));
  EXPECT_TRUE(SquareShows(t.screen, 3, 5, t.game.EmptySquareImage));
}

TEST_F(GameLoopTest, AManCrownedByACaptureGoesOnCapturingAsAKing) {
  Start({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
         "- . - . - . - .", ". - . r . - . -", "b . - . b . b .", ". - . - . - . -"},
        RedSide);
  // Red, at the keyboard: (6,4) over (7,5) to (8,6), crowned, then back over (7,7) to (6,8).
  Play({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeyRight, kKeySpace,
        kKeyPgDn, kKeyPgDn, kKeySpace, kKeyPgUp, kKeyPgUp, kKeySpace});

  EXPECT_EQ(t.BoardText(), (std::vector<std::string>{
                               "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
                               "- . - . - . - .", ". - . - . - . R", "b . - . - . - .", ". - . - . - . -"}));
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_TRUE(SquareShows(t.screen, 6, 8, t.game.RedKingImage));
  EXPECT_TRUE(SquareShows(t.screen, 8, 6, t.game.EmptySquareImage));
  EXPECT_TRUE(SquareShows(t.screen, 7, 7, t.game.EmptySquareImage));
}

TEST_F(GameLoopTest, PuttingThePieceBackKeepsTheTurnAndTheBoard) {
  Start(kStartingRows, BlueSide);
  // Pick up (6,2) and put it back; then move (6,4) to (5,3).
  Play(Join({kToSixTwo, {kKeySpace, kKeyEnter, kKeyRight, kKeyRight, kKeySpace, kKeyHome, kKeySpace}}));

  EXPECT_EQ(t.BoardText(), (std::vector<std::string>{
                               "r . r . r . r .", ". r . r . r . r", "r . r . r . r .", ". - . - . - . -",  //
                               "- . b . - . - .", ". b . - . b . b", "b . b . b . b .", ". b . b . b . b"}));
  EXPECT_EQ(t.game.SideToMove, RedSide);
  // The put-back wiped the selection frame.
  EXPECT_TRUE(SquareShows(t.screen, 6, 2, t.game.BlueManImage));
  // Red's moves were listed afresh.
  EXPECT_EQ(t.game.SimpleMoveNext, 8);
  EXPECT_EQ(t.game.SimpleMoveList[1], (MoveEntry{3, 1, 4, 2}));
}

TEST_F(GameLoopTest, CapturesAreCompulsoryAtTheKeyboard) {
  Start(kDoubleCaptureRows, BlueSide);
  // Space on (8,2), which could only step, is refused; (6,2) is picked up, its step to (5,1) is
  // refused, and putting it back on (6,2) cancels the pick-up.
  Play({kKeyUp, kKeyRight, kKeySpace, kKeyUp, kKeyUp, kKeySpace, kKeyHome, kKeySpace, kKeyPgDn, kKeySpace});

  EXPECT_EQ(t.BoardText(), kDoubleCaptureRows);
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_EQ(t.game.CursorRow, 6);
  EXPECT_EQ(t.game.CursorCol, 2);
}

TEST_F(GameLoopTest, KeysOutsideTheTableDoNothing) {
  Start(kStartingRows, BlueSide);
  Play({"a", "Q", FunctionKey(1), FunctionKey(10), kKeyInsert, kKeyDelete, kKeyTab, kKeyBackspace, "5",
        kKeyOther, kKeyOtherCharacter});

  EXPECT_EQ(t.BoardText(), kStartingRows);
  EXPECT_EQ(t.game.CursorRow, 1);
  EXPECT_EQ(t.game.CursorCol, 1);
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_TRUE(t.game.MenuBackdrop.Empty());
}

TEST_F(GameLoopTest, EscDuringTheDestinationPassThenContinueKeepsTheSelection) {
  Start(kStartingRows, BlueSide);
  // Pick up (6,2), open the menu, continue, then set the man down on (5,1).
  Play(Join({kToSixTwo, {kKeySpace, kKeyEsc, kKeyEnter, kKeyHome, kKeySpace}}));

  EXPECT_EQ(t.BoardText(), (std::vector<std::string>{
                               "r . r . r . r .", ". r . r . r . r", "r . r . r . r .", ". - . - . - . -",  //
                               "b . - . - . - .", ". - . b . b . b", "b . b . b . b .", ". b . b . b . b"}));
  EXPECT_EQ(t.game.SideToMove, RedSide);
  EXPECT_EQ(t.game.MenuResult, 0);
  // The menu's box is gone and the square under it shows its red man again.
  EXPECT_TRUE(SquareShows(t.screen, 1, 1, t.game.RedManImage));
}

TEST_F(GameLoopTest, TheComputerMovesAtOnceWhenTheOpponentChangesDuringRedsTurn) {
  Start(kStartingRows, BlueSide);
  // Blue moves (6,2) to (5,3); at red's turn the player makes red the Rookie and continues.
  Play(Join({kToSixTwo,
             {kKeySpace, kKeyPgUp, kKeySpace, kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeyDown, kKeyEnter,
              kKeyLeft, kKeyEnter}}));

  EXPECT_EQ(t.game.Settings.OpponentType, RookieOpponent);
  EXPECT_EQ(t.game.MenuResult, 0);
  // Red has moved one man from row 3 to row 4 without a key, and blue is to move.
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  int redOnRowFour = 0;
  for (int col = 2; col <= 8; col += 2) redOnRowFour += t.game.BoardGrid(4, col) == RedMan;
  EXPECT_EQ(redOnRowFour, 1);
  EXPECT_EQ(t.game.BoardGrid(5, 3), BlueMan);
}

TEST_F(GameLoopTest, AfterTheWinTheMenuOpensAndANewGameStartsOnTheStartingPosition) {
  Start({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
         "- . r . - . - .", ". b . - . - . -", "- . - . - . - .", ". - . - . - . -"},
        BlueSide);
  // Blue captures red's last man; red loses at the start of its turn. A key closes the box;
  // "Continue Game" is refused on a finished game; "New Game", then "Continue Game".
  Play(Join(
      {kToSixTwo,
       {kKeySpace, kKeyPgUp, kKeyPgUp, kKeySpace, kKeySpace, kKeyEnter, kKeyDown, kKeyEnter, kKeyEnter}}));

  EXPECT_EQ(t.BoardText(), kStartingRows);
  EXPECT_FALSE(t.game.GameOver);
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_EQ(t.game.CursorRow, 1);
  EXPECT_EQ(t.game.CursorCol, 1);
  EXPECT_EQ(t.game.MenuResult, 0);
}

TEST_F(GameLoopTest, TheWinIsAnnouncedBeforeTheLosersFirstKey) {
  Start({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
         "- . r . - . - .", ". b . - . - . -", "- . - . - . - .", ". - . - . - . -"},
        BlueSide);
  Play(Join({kToSixTwo, {kKeySpace, kKeyPgUp, kKeyPgUp, kKeySpace}}));

  EXPECT_EQ(t.game.SideToMove, RedSide);
  EXPECT_TRUE(ShowsText(t.screen, 15, 28, "Blue Wins!!", BrightColour(BlueSide)));
  EXPECT_FALSE(t.game.GameOver);
  // Red has no piece left and its key loop never ran, so no red cursor frame is on the board.
  EXPECT_EQ(CountColour(t.screen, kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, BrightColour(RedSide)),
            0);
  EXPECT_EQ(CountColour(t.screen, kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, DarkColour(RedSide)), 0);
}

TEST(GameLoop, ASideThatCannotMoveLosesAtTheStartOfItsTurn) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int side;
    std::string text;
    int colour;
  };
  const std::vector<Case> cases = {
      {"blue without pieces",
       {"r . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"},
       BlueSide,
       "Red Wins!!",
       12},
      {"red with every piece blocked",
       {"- . - . - . - .", ". - . - . - . -", "- . r . - . - .", ". b . b . - . -",  //
        "b . - . b . - .", ". - . - . - . -", "r . - . - . - .", ". b . - . - . -"},
       RedSide,
       "Blue Wins!!",
       14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    StartOn(t, c.rows, c.side);
    EXPECT_THROW(GameLoop(t.game), ScriptEnded);
    EXPECT_TRUE(ShowsText(t.screen, 15, 28, c.text, c.colour));
    // The box came before the key loop: the cursor never blinked.
    EXPECT_EQ(t.game.CursorBlinkPhase, 0);
    EXPECT_FALSE(t.game.GameOver);
  }
}

}  // namespace
