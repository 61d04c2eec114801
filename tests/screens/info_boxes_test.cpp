#include "screens/info_boxes.h"

#include <gtest/gtest.h>

#include "screens/main_menu.h"
#include "tests/screens/menu_game.h"

namespace {

const std::vector<std::string> kOpenHelp{kKeyDown, kKeyDown, kKeyEnter};
const std::vector<std::string> kOpenAbout{kKeyDown, kKeyDown, kKeyDown, kKeyEnter};
constexpr PixelRect kAboutBox{132, 183, 372, 297};

std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

TEST(HowToPlay, ShowsTheRulesInItsBox) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenu(kOpenHelp));
  const char* lines[] = {
      " To move a piece, first select it by ",  //
      "  pressing the space bar, move the   ",  //
      "cursor to the desired square & press ",  //
      " the space bar again. Normal pieces  ",  //
      "    move only on diagonals in the    ",  //
      "direction of the opponents back line.",  //
      " Kings move towards both back lines. ",  //
      " Pieces can capture enemy pieces by  ",  //
      " jumping them. If jumps are possible ",  //
      " then jumps must be taken until the  ",  //
      " piece jumping cannot jump again. To ",  //
      "win one either captures all opposing ",  //
      "     pieces or immobilizes them.     ",  //
  };
  for (int k = 1; k <= 13; ++k) EXPECT_TRUE(g.ShowsText(12 + k, 18, lines[k - 1], 11)) << "row " << 12 + k;
  const ClipRect& clip = g.screen.ClipRegion();
  EXPECT_EQ((std::array{clip.x1, clip.y1, clip.x2, clip.y2}), (std::array{133, 184, 431, 410}));
  // No piece colour is left inside the box: it was cleared before the text went in.
  EXPECT_EQ(CountColour(g.screen, 133, 184, 431, 410, 12), 0);
  EXPECT_EQ(CountColour(g.screen, 133, 184, 431, 410, 14), 0);
  // The game menu stays on screen with "How To Play" highlighted.
  EXPECT_EQ(g.PointerRow(3), 5);
  EXPECT_TRUE(g.ShowsText(3, 4, "Continue Game", 11));
}

// The screen shows the starting position, but the board holds another one, and a cursor frame on
// (6, 6) and a selection frame inside (7, 5) are drawn in blue.
void PrepareHelpBoard(MenuGame& g) {
  g.SetBoard({
      "- . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . - . - .",  //
      ". R . b . - . B",  //
      "- . r . B . - .",  //
      ". - . - . b . -",  //
      "R . - . r . - .",  //
      ". b . - . - . B",  //
  });
  g.screen.DrawBox(SquareX(6), SquareY(6), SquareX(6) + 60, SquareY(6) + 57, 14);
  g.screen.DrawBox(SquareX(5) + 1, SquareY(7) + 1, SquareX(5) + 59, SquareY(7) + 56, 14);
}

TEST(HowToPlay, RedrawsTheCoveredSquaresFromTheBoard) {
  MenuGame plain;
  MenuGame g;
  PrepareHelpBoard(plain);
  PrepareHelpBoard(g);
  ASSERT_FALSE(plain.RunMenu({kKeyDown, kKeyDown}));
  ASSERT_FALSE(g.RunMenu(Then(kOpenHelp, {kKeyEsc})));

  for (int col = 3; col <= 8; ++col) {
    for (int row = 4; row <= 8; ++row) {
      SCOPED_TRACE("square " + std::to_string(row) + "," + std::to_string(col));
      EXPECT_EQ(OutlinePixels(g.screen, row, col, 11), kOutlineLength);
      if (IsPlayable(row, col)) {
        EXPECT_TRUE(g.SquareShowsCell(row, col));
      } else {
        // Light squares are black again, the help text gone.
        EXPECT_EQ(CountColour(g.screen, SquareX(col) + 1, SquareY(row) + 1, SquareX(col) + 59,
                              SquareY(row) + 56, 0),
                  59 * 56);
      }
    }
  }
  // Outside the redrawn squares everything is as it was.
  EXPECT_EQ(DifferingPixels(plain.screen, g.screen, {SquareX(3), SquareY(4), kBoardRight, kBoardBottom}), 0);
  // The key that closed the box did nothing else.
  EXPECT_EQ(g.game.MenuRow, 3);
  EXPECT_EQ(g.PointerRow(3), 5);
}

TEST(HowToPlay, LooksTheSameWhenOpenedTwice) {
  MenuGame once;
  MenuGame twice;
  ASSERT_FALSE(once.RunMenu(kOpenHelp));
  ASSERT_FALSE(twice.RunMenu(Then(kOpenHelp, {kKeySpace, kKeyEnter})));
  EXPECT_EQ(DifferingPixels(once.screen, twice.screen), 0);
}

TEST(About, ShowsNameVersionAndCreditsInsideItsBox) {
  MenuGame plain;
  MenuGame g;
  ASSERT_FALSE(plain.RunMenu({kKeyDown, kKeyDown, kKeyDown}));
  ASSERT_FALSE(g.RunMenu(kOpenAbout));
  EXPECT_TRUE(g.ShowsText(13, 24, "Vandrelisk", 12));
  EXPECT_TRUE(g.ShowsText(14, 27, "Version 1.1", 13));
  // The credit lines, in their colours, end inside the box: nothing outside it changed.
  EXPECT_GT(g.Ink(17, 26, 14), 0);
  EXPECT_GT(g.Ink(18, 26, 15), 0);
  EXPECT_EQ(DifferingPixels(plain.screen, g.screen, kAboutBox), 0);
  EXPECT_EQ(CountColour(g.screen, 133, 184, 371, 296, 11), 0);  // cleared: no outline is left inside
  EXPECT_EQ(g.PointerRow(3), 6);
}

// vandrelisk --version, the package and the desktop's metadata carry the project's version.
TEST(About, NamesTheReleaseTheProgramIsInstalledAs) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenu(kOpenAbout));
  EXPECT_TRUE(g.ShowsText(14, 27, "Version " VANDRELISK_VERSION, 13));
}

struct CloseCase {
  const char* name;
  std::vector<std::string> open;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class InfoBoxClose : public testing::TestWithParam<CloseCase> {};

TEST_P(InfoBoxClose, AnyKeyClosesTheBoxAndDoesNothingElse) {
  const std::vector<std::pair<const char*, std::string>> keys{
      {"Esc", kKeyEsc},     {"Up", kKeyUp},       {"Down", kKeyDown},
      {"Left", kKeyLeft},   {"Right", kKeyRight}, {"Enter", kKeyEnter},
      {"Space", kKeySpace}, {"q", "q"},           {"F1", FunctionKey(1)},
      {"PgDn", kKeyPgDn},   {"Other", kKeyOther}, {"OtherCharacter", kKeyOtherCharacter}};
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(std::string("closing key ") + name);
    std::vector<std::string> toItem = GetParam().open;
    toItem.pop_back();
    MenuGame plain;
    MenuGame g;
    ASSERT_FALSE(plain.RunMenu(toItem));
    ASSERT_FALSE(g.RunMenu(Then(GetParam().open, {key})));
    // The screen is exactly as it was before the box opened, the same item highlighted.
    EXPECT_EQ(DifferingPixels(plain.screen, g.screen), 0);
    EXPECT_EQ(g.game.MenuColumn, 1);
    EXPECT_EQ(g.game.MenuRow, plain.game.MenuRow);
    EXPECT_EQ(g.game.MenuResult, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(HelpAndAbout, InfoBoxClose,
                         testing::Values(CloseCase{"HowToPlay", kOpenHelp}, CloseCase{"About", kOpenAbout}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
