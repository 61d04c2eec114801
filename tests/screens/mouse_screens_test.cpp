// The mouse in the menus, the choosers and the boxes, and on the title and closing screens.
#include <gtest/gtest.h>

#include "render/palettes.h"
#include "screens/main_menu.h"
#include "screens/title_screens.h"
#include "tests/screens/menu_game.h"

namespace {

constexpr int kGamePointerColumn = 3;
constexpr int kOptionsPointerColumn = 18;

// ---------------------------------------------------------------------------------------------
// The menus

struct PointCase {
  const char* name;
  Inputs inputs;
  int menuColumn;
  int menuRow;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class MenuPointerByMouse : public testing::TestWithParam<PointCase> {};

TEST_P(MenuPointerByMouse, FollowsTheMouseOverTheItemsOfTheMenuShown) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenuScript(GetParam().inputs));
  EXPECT_EQ(g.game.MenuColumn, GetParam().menuColumn);
  EXPECT_EQ(g.game.MenuRow, GetParam().menuRow);
  const int pointerColumn = GetParam().menuColumn == 1 ? kGamePointerColumn : kOptionsPointerColumn;
  EXPECT_EQ(g.PointerRow(pointerColumn), GetParam().menuRow + 2) << "exactly one pointer, on the item";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MenuPointerByMouse,
    testing::Values(PointCase{"OntoAbout", {PointAtText(6, 8)}, 1, 4},
                    PointCase{"ToTheBoxsRightEdge", {PointAt(131, 100)}, 1, 5},
                    PointCase{"OverSeveralItems", {PointAtText(7, 5), PointAtText(4, 15)}, 1, 2},
                    // The other menu comes up as Left and Right bring it, the pointer on the item
                    // under the mouse, or on the first item between the items.
                    PointCase{"OverTheHiddenOptionsMenu", {PointAtText(5, 22)}, 2, 3},
                    PointCase{"OverTheHiddenOptionsMenuBelowItsItems", {PointAt(200, 170)}, 2, 1},
                    PointCase{"BackOverTheHiddenGameMenu", {PointAtText(5, 22), PointAtText(6, 8)}, 1, 4},
                    PointCase{"AlongTheFrameBetweenTheMenus", {PointAt(132, 60)}, 1, 1},
                    PointCase{"BelowTheMenu", {PointAtText(5, 8), PointAtText(9, 8)}, 1, 3},
                    PointCase{"OverTheOptions", {kKeyRight, PointAtText(6, 25)}, 2, 4},
                    PointCase{
                        "OntoTheOpponentName", {kKeyRight, PointAtText(4, 25), PointAtText(7, 25)}, 2, 2},
                    PointCase{"AndTheKeysGoOnFromThere", {PointAtText(6, 8), kKeyDown}, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuByMouse, AClickOnAnItemCarriesItOut) {
  MenuGame g;
  g.SetBoard({"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -",  //
              "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . b"});
  g.game.SideToMove = RedSide;
  // "New Game": the starting position, blue to move, the game menu drawn again on "Continue Game".
  ASSERT_FALSE(g.RunMenuScript({ClickText(4, 6)}));
  EXPECT_EQ(g.game.BoardGrid(1, 1), RedMan);
  EXPECT_EQ(g.game.SideToMove, BlueSide);
  EXPECT_EQ(g.PointerRow(kGamePointerColumn), 3);
  EXPECT_TRUE(g.ShowsText(3, 4, "Continue Game", 11));
}

struct HiddenClickCase {
  const char* name;
  Inputs inputs;
  int menuColumn;  // the menu the click brought up
  int menuRow;
};

void PrintTo(const HiddenClickCase& c, std::ostream* os) { *os << c.name; }

class HiddenMenuClick : public testing::TestWithParam<HiddenClickCase> {};

TEST_P(HiddenMenuClick, BringsThatMenuUpAndCarriesNothingOut) {
  MenuGame g;
  g.game.Settings.OpponentType = RookieOpponent;
  const std::vector<std::string> board = g.BoardText();
  ASSERT_FALSE(g.RunMenuScript(GetParam().inputs));
  EXPECT_EQ(g.game.MenuColumn, GetParam().menuColumn);
  const int pointerColumn = GetParam().menuColumn == 1 ? kGamePointerColumn : kOptionsPointerColumn;
  EXPECT_EQ(g.PointerRow(pointerColumn), GetParam().menuRow + 2);
  // No item was carried out: no chooser or box opened, no setting changed, no new game.
  EXPECT_TRUE(g.game.PopupBackdrop.Empty()) << "a chooser or a box was opened";
  EXPECT_EQ(g.game.Settings.PaletteCycling, "Off");
  EXPECT_EQ(g.game.Settings.OpponentType, RookieOpponent);
  EXPECT_EQ(g.game.Settings.BoardDesign, 3);
  EXPECT_EQ(g.BoardText(), board);
  EXPECT_FALSE(g.game.MenuBackdrop.Empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, HiddenMenuClick,
                         testing::Values(
                             // The options menu's place while the game menu is shown.
                             HiddenClickCase{"OnPaletteOff", {ClickText(5, 24)}, 2, 3},
                             HiddenClickCase{"OnOpponentType", {ClickText(6, 24)}, 2, 4},
                             HiddenClickCase{"OnTheRedManUnderBoardDesign", {ClickSquare(1, 3)}, 2, 1},
                             // The game menu's place while the options are shown.
                             HiddenClickCase{"OnHowToPlay", {kKeyRight, ClickText(5, 6)}, 1, 3},
                             HiddenClickCase{"OnNewGame", {kKeyRight, ClickText(4, 6)}, 1, 2},
                             HiddenClickCase{"OnQuit", {kKeyLeft, ClickText(7, 6)}, 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuByMouse, OnceTheOtherMenuIsUpAClickCarriesItsItemOut) {
  MenuGame g;
  const Frame before = g.screen.Pixels();
  // Over "Palette: Off" the options come up; the click then toggles it.
  ASSERT_FALSE(g.RunMenuScript({PointAtText(5, 24), ClickText(5, 24)}));
  EXPECT_EQ(g.game.Settings.PaletteCycling, "On");
  EXPECT_EQ(g.game.MenuColumn, 2);
  EXPECT_EQ(g.PointerRow(kOptionsPointerColumn), 5);
  EXPECT_TRUE(g.ShowsText(5, 19, "Palette: On", 11));
  // The game menu's block is back as it was.
  EXPECT_EQ(DifferingPixels(g.screen.Pixels(), before, PixelRect{132, 12, 252, 183}), 0);

  // And back over the game menu, a click on "How To Play" opens the help box.
  MenuGame back;
  ASSERT_FALSE(back.RunMenuScript({kKeyRight, PointAtText(5, 6), ClickText(5, 6)}));
  EXPECT_EQ(back.game.MenuColumn, 1);
  EXPECT_FALSE(back.game.PopupBackdrop.Empty()) << "the help box did not open";
}

TEST(MenuByMouse, TheOpponentNameLineAndTheFramesAreNoItems) {
  MenuGame g;
  ASSERT_FALSE(
      g.RunMenuScript({kKeyRight, ClickText(7, 25), Click(132, 40), Click(252, 40), Click(60, 126)}));
  EXPECT_EQ(g.game.Settings.OpponentType, HumanOpponent);
  EXPECT_EQ(g.game.MenuColumn, 2);
  EXPECT_EQ(g.game.MenuRow, 1);
  EXPECT_TRUE(g.game.PopupBackdrop.Empty()) << "a chooser was opened";
}

struct ContinueCase {
  const char* name;
  Inputs inputs;
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class ContinueByMouse : public testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueByMouse, LeavesTheMenuWithTheBoardAsItWas) {
  MenuGame g;
  const Frame before = g.screen.Pixels();
  ASSERT_TRUE(g.RunMenuScript(GetParam().inputs));
  EXPECT_EQ(g.game.MenuResult, 1);
  EXPECT_TRUE(g.game.MenuBackdrop.Empty());
  // Only the bottom frame line (y = 126), a grid line of the board, stays.
  EXPECT_EQ(DifferingPixels(g.screen.Pixels(), before), 0);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ContinueByMouse,
                         testing::Values(ContinueCase{"OnContinueGame", {ClickText(3, 10)}},
                                         ContinueCase{"ARightClick", {RightClick(600, 400)}},
                                         ContinueCase{"ARightClickOverTheOptions",
                                                      {kKeyRight, kKeyDown, RightClick()}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuByMouse, ARightClickAfterAWinLeavesTheMenuWhereItIs) {
  MenuGame g;
  g.game.GameOver = true;
  ASSERT_FALSE(g.RunMenuScript({kKeyRight, RightClick()}));
  EXPECT_EQ(g.game.MenuColumn, 1);
  EXPECT_EQ(g.PointerRow(kGamePointerColumn), 3);
  EXPECT_FALSE(g.game.MenuBackdrop.Empty());
}

// ---------------------------------------------------------------------------------------------
// The choosers

int ChooserPointerRow(const MenuGame& g, int column) {
  int found = 0;
  for (int row = 13; row <= 17; ++row) {
    if (g.Ink(row, column, 11) == 0) continue;
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

constexpr int kDesignPointerColumn = 22;
constexpr int kSchemePointerColumn = 25;
const Inputs kOpenBoardDesign{kKeyRight, ClickText(3, 22)};
const Inputs kOpenColorScheme{kKeyRight, ClickText(4, 22)};

TEST(ChooserByMouse, AClickOnANameSelectsAndPreviewsIt) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenuScript(Sequence({kOpenBoardDesign, {ClickText(16, 26)}})));
  EXPECT_EQ(g.game.Settings.BoardDesign, 4);  // "Tunnel"
  EXPECT_EQ(ChooserPointerRow(g, kDesignPointerColumn), 16);
  EXPECT_FALSE(g.game.PopupBackdrop.Empty()) << "the chooser closed";
  // The preview square shows Tunnel: the same as a Down from Vertigo shows.
  MenuGame byKey;
  ASSERT_FALSE(byKey.RunMenu({kKeyRight, kKeyEnter, kKeyDown}));
  EXPECT_EQ(DifferingPixels(g.screen, byKey.screen), 0);
}

struct CloseCase {
  const char* name;
  Inputs open;
  Inputs close;
  int design;
  int scheme;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ChooserCloseByMouse : public testing::TestWithParam<CloseCase> {};

TEST_P(ChooserCloseByMouse, ClosesAsTheSpaceBarDoes) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenuScript(Sequence({GetParam().open, GetParam().close})));
  EXPECT_TRUE(g.game.PopupBackdrop.Empty()) << "the chooser is still open";
  EXPECT_EQ(g.game.Settings.BoardDesign, GetParam().design);
  EXPECT_EQ(g.game.Settings.ColorScheme, GetParam().scheme);
  EXPECT_EQ(g.game.MenuColumn, 2);
  EXPECT_TRUE(g.ShowsText(3, 19, "Board Design", 11));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ChooserCloseByMouse,
    testing::Values(
        CloseCase{"TheDesignInUse", kOpenBoardDesign, {ClickText(15, 24)}, 3, 1},
        CloseCase{"ANewDesignClickedTwice", kOpenBoardDesign, {ClickText(17, 30), ClickText(17, 22)}, 5, 1},
        CloseCase{"TheDesignPrompt", kOpenBoardDesign, {ClickText(13, 25), ClickText(18, 40)}, 1, 1},
        CloseCase{"TheSchemeInUse", kOpenColorScheme, {ClickText(13, 36)}, 3, 1},
        CloseCase{"TheSchemePrompt", kOpenColorScheme, {ClickText(16, 30), Click(140, 280)}, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The rules chooser is longer: its names run down to row 19 and its prompt stands on row 20.
TEST(ChooserByMouse, TheRulesChooserClosesOnTheRulesInUseOrItsPrompt) {
  struct Case {
    const char* name;
    Inputs clicks;
    const engine::Rules* rules;
  };
  const Inputs open{kKeyRight, ClickText(8, 22)};
  for (const Case& c :
       {Case{"the rules in use", {ClickText(13, 30)}, &engine::kVandreliskRules},
        Case{"Czech, then its prompt", {ClickText(19, 26), ClickText(20, 40)}, &engine::kCzechRules},
        Case{"Pool clicked twice", {ClickText(17, 24), ClickText(17, 22)}, &engine::kPoolRules}}) {
    SCOPED_TRACE(c.name);
    MenuGame g;
    ASSERT_FALSE(g.RunMenuScript(Sequence({open, c.clicks})));
    EXPECT_TRUE(g.game.PopupBackdrop.Empty()) << "the chooser is still open";
    EXPECT_EQ(g.game.Rules, c.rules);
    // Another rule set brings the game menu back on a new game, as "New Game" does.
    EXPECT_EQ(g.game.MenuColumn, c.rules == &engine::kVandreliskRules ? 2 : 1);
  }
}

TEST(ChooserByMouse, TheWheelStepsAsUpAndDownWithWrapAround) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenuScript(Sequence({kOpenColorScheme, {WheelUp(), WheelUp(), WheelDown()}})));
  EXPECT_EQ(g.game.Settings.ColorScheme, 5);  // Monochrome, up to Sky, up to Fire, down to Sky
  EXPECT_EQ(ChooserPointerRow(g, kSchemePointerColumn), 17);
  EXPECT_EQ(g.screen.ShownPalette()[10], 40 * 65536 + 40 * 256);  // the sky's cyan ramp is applied
  EXPECT_FALSE(g.game.PopupBackdrop.Empty());
}

TEST(ChooserByMouse, ClicksBesideTheNamesDoNothing) {
  MenuGame g;
  // The preview square, left of the pointer, a right click on a name, the frame, the board outside.
  ASSERT_FALSE(g.RunMenuScript(Sequence({kOpenBoardDesign,
                                         {Click(320, 230), ClickText(14, 20), RightClick(200, 216),
                                          Click(132, 220), ClickSquare(8, 8), PointAtText(14, 26)}})));
  EXPECT_EQ(g.game.Settings.BoardDesign, 3);
  EXPECT_EQ(ChooserPointerRow(g, kDesignPointerColumn), 15);
  EXPECT_FALSE(g.game.PopupBackdrop.Empty());
}

// ---------------------------------------------------------------------------------------------
// The boxes, the title and the closing screen

struct BoxCase {
  const char* name;
  Inputs open;
  int itemRow;  // the text row of the item that opens the box
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class InfoBoxByMouse : public testing::TestWithParam<BoxCase> {};

TEST_P(InfoBoxByMouse, AClickClosesItAndDoesNothingElse) {
  for (const MouseEvent& click : {Click(600, 20), RightClick(), MiddleClick(5, 5), ClickText(3, 8)}) {
    SCOPED_TRACE(::testing::Message() << "click at " << click.x << "," << click.y);
    MenuGame plain;
    MenuGame g;
    ASSERT_FALSE(plain.RunMenuScript({PointAtText(GetParam().itemRow, 8)}));
    ASSERT_FALSE(g.RunMenuScript(Sequence({GetParam().open, {click}})));
    EXPECT_EQ(DifferingPixels(plain.screen, g.screen), 0);
    EXPECT_EQ(g.game.MenuRow, plain.game.MenuRow);
    EXPECT_EQ(g.game.MenuResult, 0);
  }
}

TEST_P(InfoBoxByMouse, MovesAndTheWheelLeaveItOpen) {
  MenuGame g;
  MenuGame open;
  ASSERT_FALSE(open.RunMenuScript(GetParam().open));
  ASSERT_FALSE(
      g.RunMenuScript(Sequence({GetParam().open, {PointAt(300, 250), WheelDown(), PointAtText(3, 8)}})));
  EXPECT_EQ(DifferingPixels(open.screen, g.screen), 0);
}

INSTANTIATE_TEST_SUITE_P(HelpAndAbout, InfoBoxByMouse,
                         testing::Values(BoxCase{"HowToPlay", {ClickText(5, 8)}, 5},
                                         BoxCase{"About", {kKeyDown, kKeyDown, kKeyDown, kKeySpace}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TitleByMouse, AClickCutsTheTitleShortAndAMoveDoesNot) {
  for (const bool click : {true, false}) {
    SCOPED_TRACE(click ? "a click" : "a move");
    TestGame t;
    t.display.SetQuietPollLimit(0);
    t.display.AddMouseAtPoll(40, click ? Click(300, 300) : PointAt(300, 300));
    t.display.AddMouseAtPoll(41, PointAt(10, 10));
    ShowTitleScreen(t.game);
    if (click) {
      EXPECT_EQ(t.display.Polls(), 40u) << "no poll after the click";
      EXPECT_FALSE(t.game.TitleFadePending);
    } else {
      EXPECT_TRUE(t.game.TitleFadePending) << "the title stopped early";
    }
  }
}

TEST(ClosingByMouse, AClickEndsTheProgram) {
  TestGame t;
  t.display.AddMouseAtPoll(300, PointAt(10, 10));
  t.display.AddMouseAtPoll(400, RightClick());
  EXPECT_THROW(ShowClosingScreen(t.game), ProgramEnded);
  EXPECT_TRUE(t.display.Closed());
  EXPECT_EQ(t.display.Polls(), 400u);
}

}  // namespace
