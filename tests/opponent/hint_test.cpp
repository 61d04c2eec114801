// The hint: "h" or "?" at a pick-up asks Master for its move, picks the piece up and puts the
// cursor on the square it goes to; Space then plays it.
#include "opponent/hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_test_support.h"
#include "tests/support/input_script.h"

namespace {

// Blue's single winning shot: (5,3) to (4,4) offers a man that red must take with (3,5) (the man on
// (5,5) stops (3,3) from taking it), and (6,2) then jumps both red men, (5,3) and (3,3). Every other
// blue move gives red a capture or leaves the game even.
const std::vector<std::string> kShotRows = {
    "- . - . - . - .", ". - . - . - . -", "- . r . r . - .", ". - . - . - . -",  //
    "- . b . b . - .", ". b . - . - . -", "b . - . - . - .", ". - . - . - . -"};

class Hint : public ::testing::TestWithParam<std::string> {
 protected:
  void Play(const Inputs& inputs) {
    StartOn(t, kShotRows, BlueSide);
    AddInputs(t.display, inputs, 3);
    EXPECT_THROW(GameLoop(t.game), ScriptEnded);
    EXPECT_TRUE(t.display.ScriptUsedUp());
  }

  TestGame t;
};

TEST_P(Hint, PicksUpThePieceOfTheShotAndPutsTheCursorOnItsDestination) {
  Play({GetParam()});
  EXPECT_EQ(t.game.InputPass, 2);
  EXPECT_EQ(t.game.SelectedRow, 5);
  EXPECT_EQ(t.game.SelectedCol, 3);
  EXPECT_EQ(t.game.CursorRow, 4);
  EXPECT_EQ(t.game.CursorCol, 4);
  EXPECT_EQ(t.BoardText(), kShotRows);

  // The picture is the one of a pick-up by the keys: cursor to (5,3), Space, then to (4,4).
  TestGame byKeys;
  StartOn(byKeys, kShotRows, BlueSide);
  AddInputs(byKeys.display,
            {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeySpace, kKeyPgUp}, 3);
  EXPECT_THROW(GameLoop(byKeys.game), ScriptEnded);
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool onCursor = x >= SquareX(4) && x <= SquareX(4) + kSquareWidth && y >= SquareY(4) &&
                            y <= SquareY(4) + kSquareHeight;
      differing += !onCursor && t.screen.PixelAt(x, y) != byKeys.screen.PixelAt(x, y);
    }
  EXPECT_EQ(differing, 0);
}

TEST_P(Hint, SpacePlaysTheHintedMove) {
  Play({GetParam(), kKeySpace});
  EXPECT_EQ(t.game.BoardGrid(4, 4), BlueMan);
  EXPECT_EQ(t.game.BoardGrid(5, 3), EmptySquare);
  EXPECT_EQ(t.game.SideToMove, RedSide);
}

TEST_P(Hint, ThePieceCanBePutBackAndAnotherMovePlayed) {
  // Back to (5,3) with End and put down there; then the man on (6,2) to (5,1).
  Play({GetParam(), kKeyEnd, kKeySpace, kKeyEnd, kKeySpace, kKeyHome, kKeySpace});
  EXPECT_EQ(t.game.BoardGrid(5, 3), BlueMan);
  EXPECT_EQ(t.game.BoardGrid(5, 1), BlueMan);
  EXPECT_EQ(t.game.BoardGrid(6, 2), EmptySquare);
  EXPECT_EQ(t.game.SideToMove, RedSide);
}

TEST_P(Hint, IsNotGivenWithAPieceInHand) {
  // The man on (6,2) is picked up by a click; the hint key then changes nothing.
  Play({ClickSquare(6, 2), GetParam()});
  EXPECT_EQ(t.game.InputPass, 2);
  EXPECT_EQ(t.game.SelectedRow, 6);
  EXPECT_EQ(t.game.SelectedCol, 2);
  EXPECT_EQ(t.game.CursorRow, 6);
  EXPECT_EQ(t.game.CursorCol, 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, Hint, ::testing::Values(std::string("h"), std::string("?")),
                         [](const auto& info) { return info.param == "h" ? "H" : "QuestionMark"; });

// Blue's man on (8,2) must capture: over (7,3) to (6,4), then either over (5,3) to (4,2), two men,
// or over (5,5) to (4,6) and over (3,7) to (2,8), three. Master takes the three; the game lists the
// jump to (4,2) first.
const std::vector<std::string> kTripleRows = {
    "r . - . - . - .", ". - . - . - . -", "- . - . - . r .", ". - . - . - . -",  //
    "- . r . r . - .", ". - . - . - . -", "- . r . - . - .", ". b . - . - . -"};

class HintInACapture : public ::testing::TestWithParam<std::string> {
 protected:
  void Play(const Inputs& inputs) {
    StartOn(t, kTripleRows, BlueSide);
    AddInputs(t.display, inputs, 3);
    EXPECT_THROW(GameLoop(t.game), ScriptEnded);
    EXPECT_TRUE(t.display.ScriptUsedUp());
  }
  void ExpectInHand(int row, int col) {
    EXPECT_EQ(t.game.InputPass, 2);
    EXPECT_EQ(t.game.SelectedRow, row);
    EXPECT_EQ(t.game.SelectedCol, col);
    EXPECT_EQ(t.screen.PixelAt(SquareX(col) + 2, SquareY(row) + 28), BrightColour(BlueSide))
        << "the selection frame";
  }
  void ExpectCursorOn(int row, int col) {
    EXPECT_EQ(t.game.CursorRow, row);
    EXPECT_EQ(t.game.CursorCol, col);
    EXPECT_EQ(t.game.CursorX, SquareX(col));
    EXPECT_EQ(t.game.CursorY, SquareY(row));
  }

  TestGame t;
};

TEST_P(HintInACapture, OfSeveralJumpsPutsTheCursorOnTheFirstLanding) {
  Play({GetParam()});
  ExpectInHand(8, 2);
  ExpectCursorOn(6, 4);
}

TEST_P(HintInACapture, AfterAJumpShowsTheNextJumpOfMastersContinuation) {
  // The first jump by the hint and Space; the piece stays in hand on (6,4), where the choice is.
  Play({GetParam(), kKeySpace, GetParam()});
  EXPECT_TRUE(t.game.ContinueJump);
  ExpectInHand(6, 4);
  ExpectCursorOn(4, 6);
  // The square the cursor left has its plain outline again, as an arrow key leaves it.
  EXPECT_TRUE(OutlineHasColour(t.screen, SquareX(4), SquareY(6), kOutlineColour));
  EXPECT_EQ(t.BoardText()[6], "- . - . - . - .");  // the first jump took (7,3)
  EXPECT_EQ(t.BoardText()[4], "- . r . r . - .");  // and nothing more yet
}

TEST_P(HintInACapture, SpacePlaysEachHintedJumpToTheEnd) {
  // The first jump made by a click this time; the hint then leads through the other two.
  Play({ClickSquare(8, 2), ClickSquare(6, 4), GetParam(), kKeySpace, GetParam(), kKeySpace});
  EXPECT_EQ(t.game.SideToMove, RedSide);
  EXPECT_EQ(t.BoardText(), (std::vector<std::string>{"r . - . - . - .", ". - . - . - . b", "- . - . - . - .",
                                                     ". - . - . - . -", "- . r . - . - .", ". - . - . - . -",
                                                     "- . - . - . - .", ". - . - . - . -"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, HintInACapture, ::testing::Values(std::string("h"), std::string("?")),
                         [](const auto& info) { return info.param == "h" ? "H" : "QuestionMark"; });

TEST(HintKeys, WithNoListedMoveNothingHappens) {
  TestGame t;
  StartOn(t, kShotRows, BlueSide);  // the lists are still empty: no turn has been scanned
  const Frame before = t.screen.Pixels();
  AskForHint(t.game);
  EXPECT_FALSE(t.game.InputComplete);
  EXPECT_EQ(t.game.HintRow, 0);
  EXPECT_EQ(t.game.CursorRow, 1);
  EXPECT_EQ(t.game.CursorCol, 1);
  EXPECT_TRUE(t.screen.Pixels() == before);
}

TEST(HintKeys, AnUppercaseHGivesNoHint) {
  TestGame t;
  StartOn(t, kShotRows, BlueSide);
  AddInputs(t.display, {"H"}, 3);
  EXPECT_THROW(GameLoop(t.game), ScriptEnded);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_EQ(t.game.CursorRow, 1);
}

}  // namespace
