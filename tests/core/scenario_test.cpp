// The whole program, headless, driven by a key script from the title screen on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_loop.h"
#include "screens/title_screens.h"
#include "tests/core/core_test_support.h"

namespace {

using Keys = std::vector<std::string>;

// Four moves at the keyboard from the starting position, the cursor starting on (1,1): blue
// (6,2)-(5,3), red (3,5)-(4,4), blue captures (5,3)x(4,4)-(3,5), red captures (2,6)x(3,5)-(4,4).
const Keys kFourMoves = {
    kKeyDown, kKeyDown,  kKeyDown,  kKeyDown,  kKeyDown,  kKeyRight, kKeySpace, kKeyPgUp, kKeySpace,  //
    kKeyUp,   kKeyUp,    kKeyRight, kKeyRight, kKeySpace, kKeyEnd,   kKeySpace,                       //
    kKeyEnd,  kKeySpace, kKeyPgUp,  kKeyPgUp,  kKeySpace,                                             //
    kKeyPgUp, kKeySpace, kKeyEnd,   kKeyEnd,   kKeyEnter,
};

const std::vector<std::string> kAfterFourMoves = {
    "r . r . r . r .", ". r . r . - . r", "r . r . - . r .", ". - . r . - . -",  //
    "- . - . - . - .", ". - . b . b . b", "b . b . b . b .", ". b . b . b . b"};

Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The palette a game starts with: greys 4, 8, ..., 40, white, and the two sides' colours.
void ExpectGamePalette(const ColourTable& shown) {
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown[k], 4 * k * (65536 + 256 + 1)) << "entry " << k;
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[11], 63 * (65536 + 256 + 1));
  EXPECT_EQ(shown[12], 50);
  EXPECT_EQ(shown[13], 30);
  EXPECT_EQ(shown[14], 50 * 65536);
  EXPECT_EQ(shown[15], 30 * 65536);
}

void ExpectBoardOnScreen(const TestGame& t) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      EXPECT_TRUE(SquareShows(t.screen, row, col, SquareImageFor(t.game, t.game.BoardGrid(row, col))))
          << "square (" << row << "," << col << ")";
    }
  }
}

TEST(Scenario, TwoPlayersAtOneKeyboardPlayTheOpeningWithCaptures) {
  TestGame t;
  // A key cuts the title short, Enter continues from the menu, then the four moves.
  t.display.AddKeys(Join({{"x", kKeyEnter}, kFourMoves}), 3);
  EXPECT_THROW(RunGame(t.game), ScriptEnded);

  EXPECT_TRUE(t.display.ScriptUsedUp());
  EXPECT_EQ(t.BoardText(), kAfterFourMoves);
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_EQ(t.game.SideWaiting, RedSide);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_EQ(t.game.MenuResult, 0);
  ExpectBoardOnScreen(t);
  ExpectGamePalette(t.screen.ShownPalette());
  // The cursor stands on red's landing square.
  EXPECT_EQ(t.game.CursorRow, 4);
  EXPECT_EQ(t.game.CursorCol, 4);
}

TEST(Scenario, ATitleThatRunsToItsEndIsFadedAndTheGameStartsWithItsOwnPalette) {
  // How many times the title polls the keyboard when nobody presses a key.
  std::uint64_t titlePolls = 0;
  {
    TestGame probe;
    probe.display.SetQuietPollLimit(0);
    SetInitialState(probe.game);
    ShowTitleScreen(probe.game);
    ASSERT_TRUE(probe.game.TitleFadePending);
    titlePolls = probe.display.Polls();
  }
  TestGame t;
  t.display.AddKeyAtPoll(titlePolls + 1, kKeyEnter);
  t.display.AddKeys(kFourMoves, 3);
  EXPECT_THROW(RunGame(t.game), ScriptEnded);

  EXPECT_TRUE(t.game.TitleFadePending);
  EXPECT_EQ(t.BoardText(), kAfterFourMoves);
  ExpectGamePalette(t.screen.ShownPalette());
  // Nothing of the title is kept.
  for (const SpriteImage* texture : {&t.game.TitleTextureWide, &t.game.TitleTextureNarrow}) {
    EXPECT_EQ(std::count(texture->pixels.begin(), texture->pixels.end(), 0),
              static_cast<std::ptrdiff_t>(texture->pixels.size()));
  }
  for (float code : t.game.GlyphCodeList) EXPECT_EQ(code, 0.0f);
}

TEST(Scenario, QuitFromTheMenuEndsTheProgramThroughTheClosingScreen) {
  TestGame t;
  // Title, continue, one blue move, Esc, down to "Quit", Enter, and a key for the closing screen.
  t.display.AddKeys(
      Join({{"x", kKeyEnter},
            {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeySpace, kKeyPgUp, kKeySpace},
            {kKeyEsc, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, "y"}}),
      3);
  EXPECT_THROW(RunGame(t.game), ProgramEnded);

  EXPECT_TRUE(t.display.Closed());
  EXPECT_TRUE(t.display.ScriptUsedUp());
  EXPECT_EQ(t.game.BoardGrid(5, 3), BlueMan);
  EXPECT_EQ(t.game.SideToMove, RedSide);
}

}  // namespace
