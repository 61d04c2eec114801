#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include "render/palettes.h"
#include "tests/screens/menu_game.h"

namespace {

constexpr PixelRect kGameMenuBox{12, 12, 132, 126};
// The options box reaches a row of squares lower than the game menu's, for "Rules".
constexpr PixelRect kOptionsMenuBox{132, 12, 252, 183};
constexpr int kGamePointerColumn = 3;
constexpr int kOptionsPointerColumn = 18;

// Item k stands on row k + 2, but "Rules", the options' fifth, stands below the opponent's name.
int ItemRow(int menuColumn, int item) { return menuColumn == 2 && item == 5 ? 8 : item + 2; }

std::vector<std::string> Repeat(const std::string& key, int times) {
  return std::vector<std::string>(times, key);
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MainMenu, OpensOnTheGameMenuInTheBoardsCorner) {
  MenuGame g;
  const Frame before = g.screen.Pixels();
  ASSERT_FALSE(g.RunMenu({}));

  EXPECT_TRUE(g.ShowsText(3, 4, "Continue Game", 11));
  EXPECT_TRUE(g.ShowsText(4, 4, "New Game", 11));
  EXPECT_TRUE(g.ShowsText(5, 4, "How To Play", 11));
  EXPECT_TRUE(g.ShowsText(6, 4, "About", 11));
  EXPECT_TRUE(g.ShowsText(7, 4, "Quit", 11));
  EXPECT_EQ(g.PointerRow(kGamePointerColumn), 3);
  EXPECT_EQ(g.game.MenuRow, 1);
  // The red men of squares (1,1) and (2,2) are gone: the box interior was cleared.
  EXPECT_EQ(CountColour(g.screen, 13, 13, 131, 125, 12), 0);
  const ClipRect& clip = g.screen.ClipRegion();
  EXPECT_EQ((std::array{clip.x1, clip.y1, clip.x2, clip.y2}), (std::array{13, 13, 131, 125}));
  // The saved block is exactly the board under the box.
  ASSERT_EQ(g.game.MenuBackdrop.width, 121);
  ASSERT_EQ(g.game.MenuBackdrop.height, 114);
  EXPECT_EQ(g.game.MenuBackdrop.At(1, 1), before[13 * kScreenWidth + 13]);
  EXPECT_EQ(DifferingPixels(g.screen.Pixels(), before, kGameMenuBox), 0);
}

TEST(MainMenu, OptionsMenuShowsTheSettings) {
  MenuGame g;
  g.game.Settings.OpponentType = RandomizerOpponent;
  const Frame before = g.screen.Pixels();
  ASSERT_FALSE(g.RunMenu({kKeyRight}));

  EXPECT_TRUE(g.ShowsText(3, 19, "Board Design", 11));
  EXPECT_TRUE(g.ShowsText(4, 19, "Color Scheme", 11));
  EXPECT_TRUE(g.ShowsText(5, 19, "Palette: Off", 11));
  EXPECT_TRUE(g.ShowsText(6, 19, "Opponent Type", 11));
  EXPECT_TRUE(g.ShowsText(7, 21, "Randomizer", 11));
  EXPECT_EQ(g.PointerRow(kOptionsPointerColumn), 3);
  // The game menu's block is back as it was, and nothing else outside the options box changed.
  EXPECT_EQ(DifferingPixels(g.screen.Pixels(), before, kOptionsMenuBox), 0);
}

struct PointerCase {
  const char* name;
  std::vector<std::string> keys;
  int menuColumn;
  int menuRow;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class MenuPointer : public testing::TestWithParam<PointerCase> {};

TEST_P(MenuPointer, MovesWithWrapAround) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenu(GetParam().keys));
  EXPECT_EQ(g.game.MenuColumn, GetParam().menuColumn);
  EXPECT_EQ(g.game.MenuRow, GetParam().menuRow);
  // Exactly one pointer, on the highlighted item.
  const int pointerColumn = GetParam().menuColumn == 1 ? kGamePointerColumn : kOptionsPointerColumn;
  EXPECT_EQ(g.PointerRow(pointerColumn), ItemRow(GetParam().menuColumn, GetParam().menuRow));
}

INSTANTIATE_TEST_SUITE_P(
    BothMenus, MenuPointer,
    testing::Values(
        PointerCase{"UpFromContinueGoesToQuit", {kKeyUp}, 1, 5},
        PointerCase{"DownFromQuitGoesToContinue", Repeat(kKeyDown, 5), 1, 1},
        PointerCase{"DownStepsOne", Repeat(kKeyDown, 2), 1, 3},
        PointerCase{"UpThenDownComesBack", {kKeyUp, kKeyDown}, 1, 1},
        PointerCase{"UpFromBoardDesignGoesToRules", {kKeyRight, kKeyUp}, 2, 5},
        // The opponent name under the fourth item is never highlighted.
        PointerCase{"DownFromOpponentTypeGoesToRules", Join({kKeyRight}, Repeat(kKeyDown, 4)), 2, 5},
        PointerCase{"DownFromRulesGoesToBoardDesign", Join({kKeyRight}, Repeat(kKeyDown, 5)), 2, 1},
        PointerCase{"DownStepsOneInOptions", {kKeyRight, kKeyDown, kKeyDown, kKeyDown}, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

class MenuSwitch : public testing::TestWithParam<std::string> {};

TEST_P(MenuSwitch, ShowsTheOtherMenuWithThePointerOnItsFirstItem) {
  const std::string key = GetParam();
  MenuGame there;
  const Frame before = there.screen.Pixels();
  ASSERT_FALSE(there.RunMenu({kKeyDown, kKeyDown, key}));
  EXPECT_EQ(there.game.MenuColumn, 2);
  EXPECT_EQ(there.game.MenuRow, 1);
  EXPECT_EQ(there.PointerRow(kOptionsPointerColumn), 3);
  EXPECT_TRUE(there.ShowsText(3, 19, "Board Design", 11));
  EXPECT_EQ(DifferingPixels(there.screen.Pixels(), before, kOptionsMenuBox), 0);

  MenuGame andBack;
  ASSERT_FALSE(andBack.RunMenu({kKeyDown, kKeyDown, key, kKeyDown, key}));
  EXPECT_EQ(andBack.game.MenuColumn, 1);
  EXPECT_EQ(andBack.game.MenuRow, 1);
  EXPECT_EQ(andBack.PointerRow(kGamePointerColumn), 3);
  EXPECT_EQ(DifferingPixels(andBack.screen.Pixels(), before, kGameMenuBox), 0);
}

INSTANTIATE_TEST_SUITE_P(LeftOrRight, MenuSwitch, testing::Values(kKeyLeft, kKeyRight),
                         [](const auto& info) { return info.param == kKeyLeft ? "Left" : "Right"; });

class MenuCarryOut : public testing::TestWithParam<std::string> {};

TEST_P(MenuCarryOut, ContinuesAndTogglesAlike) {
  MenuGame g;
  const Frame before = g.screen.Pixels();
  const std::string key = GetParam();
  ASSERT_TRUE(g.RunMenu({kKeyRight, kKeyDown, kKeyDown, key, kKeyLeft, key}));
  EXPECT_EQ(g.game.Settings.PaletteCycling, "On");
  EXPECT_EQ(g.game.MenuResult, 1);
  EXPECT_TRUE(g.game.MenuBackdrop.Empty());
  // The menu has left the board as it found it, and the clip is the whole screen again.
  EXPECT_EQ(DifferingPixels(g.screen.Pixels(), before), 0);
  EXPECT_EQ(g.screen.ClipRegion().x1, 0);
  EXPECT_EQ(g.screen.ClipRegion().x2, kScreenWidth - 1);
}

INSTANTIATE_TEST_SUITE_P(EnterOrSpace, MenuCarryOut, testing::Values(kKeyEnter, kKeySpace),
                         [](const auto& info) { return info.param == kKeyEnter ? "Enter" : "Space"; });

TEST(MainMenu, OtherKeysDoNothing) {
  MenuGame a;
  MenuGame b;
  ASSERT_FALSE(a.RunMenu({}));
  ASSERT_FALSE(b.RunMenu({kKeyEsc, "a", kKeyHome, kKeyPgDn, FunctionKey(1), kKeyTab, kKeyOther,
                          kKeyOtherCharacter, kKeyBackspace, "u"}));
  EXPECT_EQ(DifferingPixels(a.screen, b.screen), 0);
  EXPECT_EQ(b.game.MenuRow, 1);
  EXPECT_EQ(b.game.MenuColumn, 1);
}

TEST(MainMenu, ContinueAfterAWinLeavesTheMenuUnchanged) {
  MenuGame a;
  MenuGame b;
  a.game.GameOver = true;
  b.game.GameOver = true;
  ASSERT_FALSE(a.RunMenu({}));
  ASSERT_FALSE(b.RunMenu({kKeyEnter, kKeySpace}));
  EXPECT_EQ(DifferingPixels(a.screen, b.screen), 0);
  EXPECT_EQ(b.game.MenuResult, 0);
  EXPECT_FALSE(b.game.MenuBackdrop.Empty());
}

TEST(MainMenu, NewGameResetsBoardAndTurnAndKeepsTheMenuOpen) {
  MenuGame g;
  g.SetBoard({
      "- . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . R . - .",  //
      ". - . b . - . -",  //
      "- . - . - . - .",  //
      ". - . - . B . -",  //
      "- . r . - . - .",  //
      ". - . - . - . -",  //
  });
  Game& game = g.game;
  game.GameOver = true;
  game.SideToMove = RedSide;
  game.SideWaiting = BlueSide;
  game.CursorRow = 5;
  game.CursorCol = 5;
  game.CursorX = SquareX(5);
  game.CursorY = SquareY(5);
  game.InputPass = 2;
  game.InputComplete = true;
  game.ContinueJump = true;
  game.MoveCancelled = true;
  game.JumpList[1] = {3, 5, 5, 3};
  game.JumpListNext = 2;
  game.SimpleMoveList[1] = {7, 3, 8, 4};
  game.SimpleMoveNext = 2;
  // The cursor frame caught in its blue phase on square (5, 5).
  g.screen.DrawBox(game.CursorX, game.CursorY, game.CursorX + 60, game.CursorY + 57, 14);

  ASSERT_FALSE(g.RunMenu({kKeyDown, kKeyEnter}));

  EXPECT_EQ(g.BoardText(), (std::vector<std::string>{
                               "r . r . r . r .",
                               ". r . r . r . r",
                               "r . r . r . r .",
                               ". - . - . - . -",
                               "- . - . - . - .",
                               ". b . b . b . b",
                               "b . b . b . b .",
                               ". b . b . b . b",
                           }));
  EXPECT_FALSE(game.GameOver);
  EXPECT_EQ(game.SideToMove, BlueSide);
  EXPECT_EQ(game.SideWaiting, RedSide);
  EXPECT_EQ((std::array{game.CursorRow, game.CursorCol, game.CursorX, game.CursorY}),
            (std::array{1, 1, 12, 12}));
  EXPECT_EQ(game.InputPass, 1);
  EXPECT_FALSE(game.InputComplete);
  EXPECT_FALSE(game.ContinueJump);
  EXPECT_FALSE(game.MoveCancelled);
  EXPECT_EQ(game.JumpListNext, 1);
  EXPECT_EQ(game.JumpList[1], MoveEntry{});
  // Blue's seven opening moves, all from row 6 to row 5.
  EXPECT_EQ(game.SimpleMoveNext, 8);
  for (int i = 1; i < game.SimpleMoveNext; ++i) {
    EXPECT_EQ(game.SimpleMoveList[static_cast<std::size_t>(i)].fromRow, 6);
    EXPECT_EQ(game.SimpleMoveList[static_cast<std::size_t>(i)].toRow, 5);
  }
  // The old cursor square has its plain outline again.
  EXPECT_EQ(OutlinePixels(g.screen, 5, 5, 11), kOutlineLength);
  // The menu is open again on the new position, "Continue Game" highlighted.
  EXPECT_EQ(game.MenuResult, 0);
  EXPECT_EQ(game.MenuColumn, 1);
  EXPECT_EQ(game.MenuRow, 1);
  EXPECT_EQ(g.PointerRow(kGamePointerColumn), 3);
  EXPECT_TRUE(g.ShowsText(3, 4, "Continue Game", 11));
}

TEST(MainMenu, NewGameThenContinueShowsTheStartingPosition) {
  MenuGame g;
  g.SetBoard({
      "- . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . B . - .",  //
      ". - . - . - . -",  //
      "- . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . - . - .",  //
      ". - . - . - . -",  //
  });
  ASSERT_TRUE(g.RunMenu({kKeyDown, kKeyEnter, kKeyEnter}));
  EXPECT_EQ(g.game.MenuResult, 1);
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if (IsPlayable(row, col)) {
        EXPECT_TRUE(g.SquareShowsCell(row, col)) << "square " << row << "," << col;
      }
}

struct HandOverCase {
  const char* name;
  int sideToMove;
  int presses;  // of "Opponent Type", starting from "Human"
  int opponent;
  int menuResult;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class ContinueHandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(ContinueHandOver, Gives999OnlyWhenTheComputerIsToMove) {
  MenuGame g;
  g.game.SideToMove = GetParam().sideToMove;
  g.game.SideWaiting = GetParam().sideToMove == RedSide ? BlueSide : RedSide;
  const auto keys = Join(Join({kKeyRight}, Repeat(kKeyDown, 3)),
                         Join(Repeat(kKeyEnter, GetParam().presses), {kKeyLeft, kKeyEnter}));
  ASSERT_TRUE(g.RunMenu(keys));
  EXPECT_EQ(g.game.Settings.OpponentType, GetParam().opponent);
  EXPECT_EQ(g.game.MenuResult, GetParam().menuResult);
}

INSTANTIATE_TEST_SUITE_P(
    OpponentTypes, ContinueHandOver,
    testing::Values(HandOverCase{"RookieOnRedsTurn", RedSide, 1, RookieOpponent, 999},
                    HandOverCase{"RandomizerOnRedsTurn", RedSide, 2, RandomizerOpponent, 999},
                    HandOverCase{"ApprenticeOnRedsTurn", RedSide, 3, ApprenticeOpponent, 999},
                    HandOverCase{"ExpertOnRedsTurn", RedSide, 5, ExpertOpponent, 999},
                    HandOverCase{"MasterOnRedsTurn", RedSide, 6, MasterOpponent, 999},
                    HandOverCase{"BackToHumanOnRedsTurn", RedSide, 7, HumanOpponent, 1},
                    HandOverCase{"RookieOnBluesTurn", BlueSide, 1, RookieOpponent, 1},
                    HandOverCase{"ClubOnBluesTurn", BlueSide, 4, ClubOpponent, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, QuitEndsTheProgramThroughTheClosingScreen) {
  MenuGame g;
  g.display.AddKeys({kKeyUp, kKeyEnter});
  g.display.AddKeyAtPoll(g.display.Polls() + 1000, kKeySpace);
  EXPECT_THROW(RunMainMenu(g.game), ProgramEnded);
}

struct WaitCase {
  const char* name;
  std::vector<std::string> keys;
  ClipRect clip;  // proves which box is waiting
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class CyclingWhileWaiting : public testing::TestWithParam<WaitCase> {};

TEST_P(CyclingWhileWaiting, RotatesOnlyWhenSwitchedOn) {
  for (const bool cycling : {true, false}) {
    SCOPED_TRACE(cycling ? "cycling on" : "cycling off");
    MenuGame g;
    g.game.Settings.PaletteCycling = cycling ? "On" : "Off";
    const ColourTable start = g.display.LastShownPalette();
    const std::size_t shownBefore = g.display.ShownPalettes().size();
    ASSERT_FALSE(g.RunMenu(GetParam().keys));
    const ClipRect& clip = g.screen.ClipRegion();
    EXPECT_EQ((std::array{clip.x1, clip.y1, clip.x2, clip.y2}),
              (std::array{GetParam().clip.x1, GetParam().clip.y1, GetParam().clip.x2, GetParam().clip.y2}));
    const std::size_t shown = g.display.ShownPalettes().size() - shownBefore;
    if (!cycling) {
      EXPECT_EQ(shown, 0u);
      continue;
    }
    // One step for every poll of the quiet wait at the end.
    EXPECT_GE(shown, static_cast<std::size_t>(kQuietPolls));
    const ColourTable last = g.display.LastShownPalette();
    EXPECT_EQ(last[0], start[0]);
    for (int i = 11; i <= 15; ++i)
      EXPECT_EQ(last[static_cast<std::size_t>(i)], start[static_cast<std::size_t>(i)]);
    // Entries 1..10 hold the grey ramp turned by some number of places.
    int turn = 0;
    while (turn < 10 && last[1] != start[static_cast<std::size_t>(1 + turn)]) ++turn;
    ASSERT_LT(turn, 10);
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(last[static_cast<std::size_t>(i)], start[static_cast<std::size_t>((i - 1 + turn) % 10 + 1)]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWait, CyclingWhileWaiting,
    testing::Values(WaitCase{"Menu", {}, {13, 13, 131, 125}},
                    WaitCase{"BoardDesignChooser", {kKeyRight, kKeyEnter}, {133, 184, 371, 296}},
                    WaitCase{"ColorSchemeChooser", {kKeyRight, kKeyDown, kKeyEnter}, {133, 184, 371, 296}},
                    WaitCase{"HowToPlay", {kKeyDown, kKeyDown, kKeyEnter}, {133, 184, 431, 410}},
                    WaitCase{"About", {kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, {133, 184, 371, 296}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
