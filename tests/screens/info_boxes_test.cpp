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

// Under another rule set a key turns the help to a page of what differs there; the next key closes
// the box as the first page's key does under the game's own rules.
TEST(HowToPlay, UnderAnotherRuleSetAKeyTurnsToWhatDiffers) {
  MenuGame own;
  MenuGame russian;
  russian.game.Rules = &engine::kRussianRules;
  ASSERT_FALSE(own.RunMenu(kOpenHelp));
  ASSERT_FALSE(russian.RunMenu(kOpenHelp));
  // The first page is the game's own.
  EXPECT_EQ(DifferingPixels(own.screen, russian.screen), 0);

  MenuGame turned;
  turned.game.Rules = &engine::kRussianRules;
  ASSERT_FALSE(turned.RunMenu(Then(kOpenHelp, {kKeyEsc})));
  const std::vector<std::string> page = RulesPage(engine::kRussianRules);
  for (std::size_t k = 0; k < page.size(); ++k) {
    EXPECT_TRUE(turned.ShowsText(13 + static_cast<int>(k), 18, page[k], 11)) << page[k];
  }
  EXPECT_TRUE(turned.ShowsText(13, 24, "Under the Russian rules:", 11));
  // Nothing of the first page is left, and the box is still up with the menu beside it.
  EXPECT_FALSE(turned.ShowsText(13, 18, " To move a piece, first select it by ", 11));
  EXPECT_EQ(CountColour(turned.screen, 133, 184, 431, 410, 12), 0);
  EXPECT_EQ(turned.PointerRow(3), 5);

  MenuGame closed;
  MenuGame plain;
  closed.game.Rules = &engine::kRussianRules;
  ASSERT_FALSE(plain.RunMenu({kKeyDown, kKeyDown}));
  ASSERT_FALSE(closed.RunMenu(Then(kOpenHelp, {kKeyEsc, kKeyDown})));
  EXPECT_EQ(DifferingPixels(plain.screen, closed.screen), 0);
  EXPECT_EQ(closed.game.MenuRow, 3);
}

struct RulesPageCase {
  const engine::Rules* rules;
  std::vector<std::string> said;     // parts of the page
  std::vector<std::string> notSaid;  // what holds only under other rule sets
};

void PrintTo(const RulesPageCase& c, std::ostream* os) { *os << c.rules->name; }

class RulesPageText : public testing::TestWithParam<RulesPageCase> {};

TEST_P(RulesPageText, SaysWhatDiffersWithinTheBox) {
  const engine::Rules& rules = *GetParam().rules;
  const std::vector<std::string> page = RulesPage(rules);
  ASSERT_LE(page.size(), 13u);
  std::string text;
  for (const std::string& line : page) {
    EXPECT_EQ(line.size(), 37u) << "'" << line << "'";
    text += line + "\n";
  }
  for (const std::string& part : GetParam().said)
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  for (const std::string& part : GetParam().notSaid)
    EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_NE(text.find("Press d to offer a draw."), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    EveryOtherRuleSet, RulesPageText,
    testing::Values(
        RulesPageCase{&engine::kEnglishRules,
                      {"Blue moves first, as Black does.", "A man crowned in a capture stops.",
                       "Drawn: the same position 3 times."},
                      {"backwards", "any distance", "most pieces", "moves by kings"}},
        RulesPageCase{&engine::kRussianRules,
                      {"as White does", "Men also capture backwards.", "Kings move and take at any distance.",
                       "Taken pieces leave after the capture.", "or 15 moves by kings alone,",
                       "or 15 moves, 3+ kings against 1 king,", "or 15 moves (4-5 pieces), 30 (6-7)"},
                      {"Crowned only", "stops", "most pieces"}},
        RulesPageCase{&engine::kBrazilianRules,
                      {"You must take the most pieces.", "Crowned only where a capture ends.",
                       "or 25 moves by kings alone,", "or 16 moves, 3 pieces against 1 king,",
                       "or 5 moves, 1 or 2 against 1 king."},
                      {"stops", "(4-5 pieces)"}},
        RulesPageCase{
            &engine::kPoolRules,
            {"as Black does", "Men also capture backwards.", "or 13 moves, 3 kings against 1 king."},
            {"most pieces", "by kings alone"}},
        RulesPageCase{&engine::kItalianRules,
                      {"Men never capture kings.", "Take the most pieces; if equal, with",
                       "a king, the most kings, kings first.", "A man crowned in a capture stops."},
                      {"backwards", "any distance", "moves by kings"}},
        RulesPageCase{&engine::kCzechRules,
                      {"Kings move and take at any distance.", "If a king can capture, it must.",
                       "or 15 moves by kings alone."},
                      {"backwards", "most pieces"}}),
    [](const auto& info) { return std::string(info.param.rules->name); });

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
