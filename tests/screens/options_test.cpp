#include "screens/options.h"

#include <gtest/gtest.h>

#include "render/palettes.h"
#include "render/square_images.h"
#include "screens/main_menu.h"
#include "tests/screens/menu_game.h"

namespace {

// Right leads to the options menu, where item 1 opens the designs and item 2 the colour schemes;
// hence the extra Down in the second list.
const std::vector<std::string> kOpenBoardDesign{kKeyRight, kKeyEnter};
const std::vector<std::string> kOpenColorScheme{kKeyRight, kKeyDown, kKeyEnter};
constexpr int kDesignPointerColumn = 22;
constexpr int kSchemePointerColumn = 25;
constexpr int kOptionsPointerColumn = 18;

// Takes the first list by value and extends that copy, so the shared key constants stay as they
// are and calls can be nested: open, then arrows, then Space.
std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The chooser row (13..17) that shows a pointer in `column`; 0 when none or more than one does.
int ChooserPointerRow(const MenuGame& g, int column) {
  // 0 can stand for failure because the rows searched start at 13.
  int found = 0;
  for (int row = 13; row <= 17; ++row) {
    if (g.Ink(row, column, 11) == 0) continue;
    // A second pointer means the old one was not erased. Returning 0 makes the caller's comparison
    // with a row from 13 to 17 fail.
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

// The sizes must be compared as well: a 2 by 8 and an 8 by 2 image can hold identical pixel lists.
bool SameImage(const SpriteImage& a, const SpriteImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The light squares under the chooser box.
constexpr std::array<std::array<int, 2>, 4> kLightSquaresUnderBox{{{4, 3}, {4, 5}, {5, 4}, {5, 6}}};

TEST(BoardDesignChooser, ShowsTheDesignsAndThePreview) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenu(kOpenBoardDesign));
  // The order is that of the design numbers 1 to 5, so design d stands in row 12 + d; design 3
  // gives row 15.
  const char* names[] = {"Bubbles", "Splash", "Vertigo", "Tunnel", "StarBurst"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(g.ShowsText(13 + i, 24, names[i], 11)) << names[i];
  EXPECT_EQ(ChooserPointerRow(g, kDesignPointerColumn), 15);  // "Vertigo", the design in use
  EXPECT_TRUE(g.ShowsText(18, 19, "Press SpaceBar when finished", 12));
  EXPECT_TRUE(ShowsImage(g.screen, 300, 203, g.game.EmptySquareImage));
  // The options menu stays on screen beside the chooser.
  EXPECT_TRUE(g.ShowsText(3, 19, "Board Design", 11));
  EXPECT_FALSE(g.game.MenuBackdrop.Empty());
  // The backdrop is held only while the chooser is open; the closing tests expect it to be empty
  // again.
  EXPECT_EQ(g.game.PopupBackdrop.width, 239);
  EXPECT_EQ(g.game.PopupBackdrop.height, 113);
}

// Shared by the design and the scheme tests. Both settings are numbered from 1 to 5, and the name
// doubles as the test's suffix, so it may hold only characters that GoogleTest accepts there.
struct StepCase {
  const char* name;
  int start;
  std::string key;
  int expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure message
// instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class BoardDesignStep : public testing::TestWithParam<StepCase> {};

TEST_P(BoardDesignStep, MovesThePointerAndRepaintsThePreview) {
  MenuGame g;
  // Must be set before the keys run, since the chooser opens with its pointer on the design in
  // use.
  g.game.Settings.BoardDesign = GetParam().start;
  // A copy, not a reference: the key press replaces the game's image, and the old one is needed
  // for the comparison below.
  const SpriteImage shownBefore = g.game.EmptySquareImage;
  ASSERT_FALSE(g.RunMenu(Then(kOpenBoardDesign, {GetParam().key})));

  EXPECT_EQ(g.game.Settings.BoardDesign, GetParam().expected);
  EXPECT_EQ(ChooserPointerRow(g, kDesignPointerColumn), 12 + GetParam().expected);
  EXPECT_TRUE(ShowsImage(g.screen, 300, 203, g.game.EmptySquareImage));
  EXPECT_FALSE(SameImage(g.game.EmptySquareImage, shownBefore));
  // The same design painted on black by a twin game: the preview shows the chosen design.
  MenuGame twin;
  // The cleared box leaves a margin around the 59 by 56 preview, which covers x 300 to 358 and y
  // 203 to 258.
  twin.screen.FillBox(290, 195, 370, 270, 0);
  MakeSquareImages(twin.game, GetParam().expected, 300, 203);
  EXPECT_TRUE(SameImage(g.game.EmptySquareImage, twin.game.EmptySquareImage));
}

// The first two cases cross the ends of the list, 5 to 1 and 1 to 5; the other two are plain steps
// in either direction.
INSTANTIATE_TEST_SUITE_P(WrapAround, BoardDesignStep,
                         testing::Values(StepCase{"DownFromStarBurstToBubbles", 5, kKeyDown, 1},
                                         StepCase{"UpFromBubblesToStarBurst", 1, kKeyUp, 5},
                                         StepCase{"DownFromVertigoToTunnel", 3, kKeyDown, 4},
                                         StepCase{"UpFromVertigoToSplash", 3, kKeyUp, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  // Pressed between opening the chooser and the closing Space; may be empty.
  std::vector<std::string> arrows;
  int design;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class BoardDesignClose : public testing::TestWithParam<CloseCase> {};

TEST_P(BoardDesignClose, RebuildsThePiecesAndRedrawsTheBoard) {
  MenuGame g;
  // Spoil a piece image and two squares: closing the chooser must make and draw them afresh.
  const SpriteImage spoiled{59, 56, std::vector<std::uint8_t>(59 * 56, 7)};
  g.game.RedManImage = spoiled;
  g.screen.FillBox(SquareX(3) + 1, SquareY(3) + 1, SquareX(3) + 59, SquareY(3) + 56, 7);
  g.screen.FillBox(SquareX(8) + 1, SquareY(8) + 1, SquareX(8) + 59, SquareY(8) + 56, 7);

  ASSERT_FALSE(g.RunMenu(Then(Then(kOpenBoardDesign, GetParam().arrows), {kKeySpace})));

  EXPECT_EQ(g.game.Settings.BoardDesign, GetParam().design);
  EXPECT_FALSE(SameImage(g.game.RedManImage, spoiled));
  // Each piece stands on the chosen design: the corners of its image are the empty square's.
  for (const SpriteImage* piece :
       {&g.game.RedManImage, &g.game.BlueManImage, &g.game.RedKingImage, &g.game.BlueKingImage}) {
    for (const auto& [x, y] : std::array<std::array<int, 2>, 4>{{{0, 0}, {58, 0}, {0, 55}, {58, 55}}})
      EXPECT_EQ(piece->At(x, y), g.game.EmptySquareImage.At(x, y));
  }
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if (IsPlayable(row, col) && !(row <= 3 && col >= 3 && col <= 4)) {  // not under the options menu
        EXPECT_TRUE(g.SquareShowsCell(row, col)) << "square " << row << "," << col;
      }
  for (const auto& [row, col] : kLightSquaresUnderBox)
    EXPECT_EQ(
        CountColour(g.screen, SquareX(col) + 1, SquareY(row) + 1, SquareX(col) + 59, SquareY(row) + 56, 0),
        59 * 56);
  EXPECT_TRUE(g.game.PopupBackdrop.Empty());
  // The options menu is drawn again over the new board, "Board Design" highlighted.
  EXPECT_EQ(g.game.MenuResult, 0);
  EXPECT_EQ(g.game.MenuColumn, 2);
  EXPECT_EQ(g.game.MenuRow, 1);
  EXPECT_EQ(g.PointerRow(kOptionsPointerColumn), 3);
  EXPECT_TRUE(g.ShowsText(3, 19, "Board Design", 11));
}

TEST(BoardDesignChooser, LeavingTheOptionsMenuAfterwardsShowsTheNewBoardUnderIt) {
  MenuGame g;
  // Left closes the options menu after the chooser is done. What then appears must be the board in
  // the new design, not a backdrop saved before the change.
  ASSERT_FALSE(g.RunMenu(Then(kOpenBoardDesign, {kKeyDown, kKeySpace, kKeyLeft})));
  EXPECT_TRUE(g.SquareShowsCell(1, 3));
  EXPECT_TRUE(g.SquareShowsCell(2, 4));
  // No menu text is left on the light squares the options menu covered.
  EXPECT_EQ(CountColour(g.screen, SquareX(4) + 1, SquareY(1) + 1, SquareX(4) + 59, SquareY(1) + 56, 0),
            59 * 56);
  EXPECT_EQ(CountColour(g.screen, SquareX(3) + 1, SquareY(2) + 1, SquareX(3) + 59, SquareY(2) + 56, 0),
            59 * 56);
}

// With no arrows the design stays at 3, which shows that the pieces are rebuilt on closing even
// when nothing was chosen.
INSTANTIATE_TEST_SUITE_P(Closing, BoardDesignClose,
                         testing::Values(CloseCase{"AtOnce", {}, 3},
                                         CloseCase{"AfterAChange", {kKeyDown}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChooserCase {
  const char* name;
  std::vector<std::string> open;
  // Both settings are checked in both cases, so a Down that reached the wrong chooser would be
  // noticed.
  int designAfterDown;
  int schemeAfterDown;
};

void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

class ChooserKeys : public testing::TestWithParam<ChooserCase> {};

TEST_P(ChooserKeys, OnlyTheSpaceBarCloses) {
  // The Down after the first Enter still reaches the chooser: Enter did not close it.
  const auto otherKeys = Then(GetParam().open, {kKeyEnter, kKeyDown, kKeyEsc, "a", kKeyLeft, kKeyRight,
                                                kKeyOther, kKeyOtherCharacter});
  MenuGame open;
  ASSERT_FALSE(open.RunMenu(otherKeys));
  // The exact number also proves that Esc, the letter, Left, Right and the unknown keys after the
  // Down moved nothing.
  EXPECT_EQ(open.game.Settings.BoardDesign, GetParam().designAfterDown);
  EXPECT_EQ(open.game.Settings.ColorScheme, GetParam().schemeAfterDown);
  EXPECT_FALSE(open.game.PopupBackdrop.Empty());
  EXPECT_TRUE(open.ShowsText(18, 19, "Press SpaceBar when finished", 12));

  MenuGame closed;
  // The same keys with one Space added, so the closing can be put down to that Space alone.
  ASSERT_FALSE(closed.RunMenu(Then(otherKeys, {kKeySpace})));
  EXPECT_TRUE(closed.game.PopupBackdrop.Empty());
  EXPECT_FALSE(closed.ShowsText(18, 19, "Press SpaceBar when finished", 12));
}

// Starting from design 3 and scheme 1, the single Down gives 4 and 1 in the first case, 3 and 2 in
// the second.
INSTANTIATE_TEST_SUITE_P(BothChoosers, ChooserKeys,
                         testing::Values(ChooserCase{"BoardDesign", kOpenBoardDesign, 4, 1},
                                         ChooserCase{"ColorScheme", kOpenColorScheme, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorSchemeChooser, ShowsTheSchemes) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenu(kOpenColorScheme));
  EXPECT_TRUE(g.ShowsText(13, 27, "Monochrome", 11));
  EXPECT_TRUE(g.ShowsText(14, 29, "Forest", 11));
  EXPECT_TRUE(g.ShowsText(15, 29, "Ocean", 11));
  EXPECT_TRUE(g.ShowsText(16, 29, "Fire", 11));
  EXPECT_TRUE(g.ShowsText(17, 29, "Sky", 11));
  // Row 13 is scheme 1, the scheme in use when nothing was set.
  EXPECT_EQ(ChooserPointerRow(g, kSchemePointerColumn), 13);
  EXPECT_TRUE(g.ShowsText(18, 19, "Press SpaceBar when finished", 12));
}

class ColorSchemeStep : public testing::TestWithParam<StepCase> {};

TEST_P(ColorSchemeStep, RecoloursTheBoardAtOnce) {
  MenuGame g;
  g.game.Settings.ColorScheme = GetParam().start;
  // Taken before any key, as the reference for the entries that a scheme must leave alone: 0 and
  // 11 to 15.
  const ColourTable before = g.display.LastShownPalette();
  ASSERT_FALSE(g.RunMenu(Then(kOpenColorScheme, {GetParam().key})));

  EXPECT_EQ(g.game.Settings.ColorScheme, GetParam().expected);
  EXPECT_EQ(ChooserPointerRow(g, kSchemePointerColumn), 12 + GetParam().expected);
  const ColourTable shown = g.display.LastShownPalette();
  // Entry i takes the scheme's value at level 4 * i, so entry 1 is asked for at 4 and entry 10 at
  // 40.
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(shown[static_cast<std::size_t>(i)], ColorSchemeValue(GetParam().expected, 4 * i))
        << "entry " << i;
  EXPECT_EQ(shown[0], before[0]);
  for (int i = 11; i <= 15; ++i)
    EXPECT_EQ(shown[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
}

INSTANTIATE_TEST_SUITE_P(WrapAround, ColorSchemeStep,
                         testing::Values(StepCase{"DownFromMonochromeToForest", 1, kKeyDown, 2},
                                         StepCase{"UpFromMonochromeToSky", 1, kKeyUp, 5},
                                         StepCase{"DownFromSkyToMonochrome", 5, kKeyDown, 1},
                                         StepCase{"UpFromFireToOcean", 4, kKeyUp, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorSchemeChooser, SpaceBarKeepsTheSchemeAndTheOptionsMenu) {
  MenuGame a;
  MenuGame b;
  // Stops on the scheme item without opening it, which is the picture the other game must return
  // to.
  ASSERT_FALSE(a.RunMenu({kKeyRight, kKeyDown}));
  // Two steps down from scheme 1 give scheme 3, and the setting must survive the closing Space.
  ASSERT_FALSE(b.RunMenu(Then(kOpenColorScheme, {kKeyDown, kKeyDown, kKeySpace})));
  EXPECT_EQ(b.game.Settings.ColorScheme, 3);
  EXPECT_EQ(b.display.LastShownPalette()[10], ColorSchemeValue(3, 40));
  EXPECT_TRUE(b.game.PopupBackdrop.Empty());
  // Only the palette changed: every pixel is as it was before the chooser opened.
  EXPECT_EQ(DifferingPixels(a.screen, b.screen), 0);
  EXPECT_EQ(b.game.MenuRow, 2);
  EXPECT_EQ(b.game.MenuResult, 0);
}

TEST(OptionsMenu, PaletteItemChangesInPlace) {
  MenuGame before;
  MenuGame on;
  MenuGame backOff;
  const std::vector<std::string> toItem{kKeyRight, kKeyDown, kKeyDown};
  ASSERT_FALSE(before.RunMenu(toItem));
  ASSERT_FALSE(on.RunMenu(Then(toItem, {kKeyEnter})));
  // Space works on a menu item as Enter does, so the second press switches the setting back.
  ASSERT_FALSE(backOff.RunMenu(Then(toItem, {kKeyEnter, kKeySpace})));

  EXPECT_EQ(on.game.Settings.PaletteCycling, "On");
  // The trailing blanks belong to the check: "On" is shorter than "Off", and the last letter of
  // the old text must be wiped.
  EXPECT_TRUE(on.ShowsText(5, 19, "Palette: On  ", 11));
  // Thirteen cells of row 5 from column 19 changed, nothing else.
  EXPECT_EQ(DifferingPixels(before.screen, on.screen, {18 * 8, 4 * 16, 31 * 8 - 1, 5 * 16 - 1}), 0);
  EXPECT_EQ(on.PointerRow(kOptionsPointerColumn), 5);

  EXPECT_EQ(backOff.game.Settings.PaletteCycling, "Off");
  EXPECT_EQ(DifferingPixels(before.screen, backOff.screen), 0);
}

struct OpponentCase {
  const char* name;
  // Numbers, not places in the cycle: Master is 4 but follows Expert, which is 7.
  int start;
  int expected;
  std::string line;  // the ten cells of the name line
};

void PrintTo(const OpponentCase& c, std::ostream* os) { *os << c.name; }

class OpponentStep : public testing::TestWithParam<OpponentCase> {};

TEST_P(OpponentStep, RewritesTheWholeNameLine) {
  MenuGame g;
  g.game.Settings.OpponentType = GetParam().start;
  // Three Downs reach the fourth item and Enter moves on to the next opponent.
  ASSERT_FALSE(g.RunMenu({kKeyRight, kKeyDown, kKeyDown, kKeyDown, kKeyEnter}));
  EXPECT_EQ(g.game.Settings.OpponentType, GetParam().expected);
  // The name is padded to ten cells, so going from "Apprentice" to "Club" must also blank the six
  // letters left over.
  EXPECT_TRUE(g.ShowsText(7, 21, GetParam().line, 11));
  // The name is written in row 7, but the pointer stays beside the item itself in row 6.
  EXPECT_EQ(g.PointerRow(kOptionsPointerColumn), 6);
  EXPECT_EQ(g.game.MenuResult, 0);
}

// The whole cycle: the two that do not search, then the searching ones from the weakest to Master.
INSTANTIATE_TEST_SUITE_P(EveryOpponent, OpponentStep,
                         testing::Values(OpponentCase{"HumanToRookie", 1, 2, "Rookie    "},
                                         OpponentCase{"RookieToRandomizer", 2, 3, "Randomizer"},
                                         OpponentCase{"RandomizerToApprentice", 3, 5, "Apprentice"},
                                         OpponentCase{"ApprenticeToClub", 5, 6, "Club      "},
                                         OpponentCase{"ClubToExpert", 6, 7, "Expert    "},
                                         OpponentCase{"ExpertToMaster", 7, 4, "Master    "},
                                         OpponentCase{"MasterToHuman", 4, 1, "Human     "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// "Rules", the options' fifth item, stands below the opponent's name.
const std::vector<std::string> kOpenRules{kKeyRight, kKeyUp, kKeyEnter};
constexpr int kRulesPointerColumn = 22;
const std::vector<std::string> kRulesNames{"Vandrelisk", "English", "Russian", "Brazilian",
                                           "Pool",       "Italian", "Czech"};

// The chooser row (13..19) that shows a pointer in the rules chooser; 0 when none or more than one does.
int RulesPointerRow(const MenuGame& g) {
  int found = 0;
  for (int row = 13; row <= 19; ++row) {
    if (g.Ink(row, kRulesPointerColumn, 11) == 0) continue;
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

// A game under way: the board after a few moves, red to move.
void PlaySomeMoves(MenuGame& g) {
  g.SetBoard({"r . r . r . r .", ". r . r . - . r", "r . r . - . r .", ". - . r . - . -",  //
              "- . - . - . - .", ". - . b . b . b", "b . b . b . b .", ". b . b . b . b"});
  g.game.SideToMove = RedSide;
  g.game.SideWaiting = BlueSide;
}

TEST(RulesChooser, ListsEveryRuleSetBesideTheOptions) {
  MenuGame g;
  ASSERT_FALSE(g.RunMenu(kOpenRules));
  for (std::size_t i = 0; i < kRulesNames.size(); ++i) {
    EXPECT_TRUE(g.ShowsText(13 + static_cast<int>(i), 24, kRulesNames[i], 11)) << kRulesNames[i];
  }
  EXPECT_EQ(RulesPointerRow(g), 13);  // the rules of the game on the board
  EXPECT_TRUE(g.ShowsText(20, 19, "Press SpaceBar when finished", 12));
  // The box is cleared down to the grid line y = 354 (no blue man of row 6 is left under it) and
  // framed along it.
  EXPECT_EQ(CountColour(g.screen, 133, 184, 371, 353, 14) + CountColour(g.screen, 133, 184, 371, 353, 15), 0);
  EXPECT_EQ(CountColour(g.screen, 132, 354, 372, 354, 11), 241);
  EXPECT_EQ(g.game.PopupBackdrop.height, 170);
  // The options menu stays, its fifth item highlighted, the rules in force under it.
  EXPECT_TRUE(g.ShowsText(8, 19, "Rules", 11));
  EXPECT_TRUE(g.ShowsText(9, 21, "Vandrelisk", 11));
  EXPECT_EQ(g.PointerRow(18), 8);
}

struct RulesStepCase {
  const char* name;
  std::vector<std::string> keys;
  int row;
};

void PrintTo(const RulesStepCase& c, std::ostream* os) { *os << c.name; }

class RulesChooserKeys : public testing::TestWithParam<RulesStepCase> {};

TEST_P(RulesChooserKeys, MoveThePointerAndChangeNothingUntilTheSpaceBar) {
  MenuGame g;
  PlaySomeMoves(g);
  const std::vector<std::string> board = g.BoardText();
  ASSERT_FALSE(g.RunMenu(Then(kOpenRules, GetParam().keys)));
  EXPECT_EQ(RulesPointerRow(g), GetParam().row);
  EXPECT_FALSE(g.game.PopupBackdrop.Empty()) << "only the space bar closes the chooser";
  EXPECT_EQ(g.game.Settings.RuleSet, 0);
  EXPECT_EQ(g.game.Rules, &engine::kVandreliskRules);
  EXPECT_EQ(g.BoardText(), board);
}

INSTANTIATE_TEST_SUITE_P(Keys, RulesChooserKeys,
                         testing::Values(RulesStepCase{"DownToEnglish", {kKeyDown}, 14},
                                         RulesStepCase{"UpFromVandreliskToCzech", {kKeyUp}, 19},
                                         RulesStepCase{"DownFromCzechToVandrelisk", {kKeyUp, kKeyDown}, 13},
                                         RulesStepCase{"EnterAndOtherKeysDoNotClose",
                                                       {kKeyDown, kKeyEnter, kKeyEsc, "a", kKeyLeft},
                                                       14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RulesChooser, TheSameRulesChangeNothing) {
  struct Case {
    const engine::Rules* rules;
    int row;  // where the chooser opens
  };
  for (const auto& [rules, row] : {Case{&engine::kVandreliskRules, 13}, Case{&engine::kPoolRules, 17}}) {
    SCOPED_TRACE(std::string(rules->name));
    // The chooser opens on the rules of the game on the board, whatever new games are set to.
    MenuGame open;
    open.game.Rules = rules;
    ASSERT_FALSE(open.RunMenu(kOpenRules));
    EXPECT_EQ(RulesPointerRow(open), row);

    MenuGame before;
    MenuGame g;
    for (MenuGame* game : {&before, &g}) {
      PlaySomeMoves(*game);
      game->game.Rules = rules;
    }
    ASSERT_FALSE(before.RunMenu({kKeyRight, kKeyUp}));
    // Away and back to the rules on the board.
    ASSERT_FALSE(g.RunMenu(Then(kOpenRules, {kKeyDown, kKeyUp, kKeySpace})));
    EXPECT_TRUE(g.game.PopupBackdrop.Empty());
    EXPECT_EQ(DifferingPixels(before.screen, g.screen), 0);
    EXPECT_EQ(g.game.Rules, rules);
    EXPECT_EQ(g.game.Settings.RuleSet, 0);
    EXPECT_EQ(g.game.SideToMove, RedSide);
    EXPECT_EQ(g.game.MenuColumn, 2);
    EXPECT_EQ(g.game.MenuRow, 5);
  }
}

TEST(RulesChooser, OtherRulesStartANewGameUnderThemAsNewGameDoes) {
  MenuGame g;
  PlaySomeMoves(g);
  // Down twice: "Russian".
  ASSERT_FALSE(g.RunMenu(Then(kOpenRules, {kKeyDown, kKeyDown, kKeySpace})));
  EXPECT_EQ(g.game.Settings.RuleSet, 2);
  EXPECT_EQ(g.game.Rules, &engine::kRussianRules);
  EXPECT_EQ(g.BoardText(), (std::vector<std::string>{"r . r . r . r .", ". r . r . r . r", "r . r . r . r .",
                                                     ". - . - . - . -", "- . - . - . - .", ". b . b . b . b",
                                                     "b . b . b . b .", ". b . b . b . b"}));
  EXPECT_EQ(g.game.SideToMove, BlueSide);
  EXPECT_EQ(g.game.TurnHistory.size(), 1u);
  EXPECT_TRUE(g.game.PopupBackdrop.Empty());
  // The game menu is up on the new board, "Continue Game" highlighted, and the options box has
  // left no trace: every square outside the game menu shows its cell.
  EXPECT_EQ(g.game.MenuColumn, 1);
  EXPECT_EQ(g.PointerRow(3), 3);
  EXPECT_TRUE(g.ShowsText(3, 4, "Continue Game", 11));
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col) && !(row <= 2 && col <= 2)) {
        EXPECT_TRUE(g.SquareShowsCell(row, col)) << row << "," << col;
      }
    }
  }

  // The options show the new rules, and a second choice of them changes nothing.
  MenuGame again;
  PlaySomeMoves(again);
  ASSERT_FALSE(again.RunMenu(Then(kOpenRules, {kKeyDown, kKeyDown, kKeySpace, kKeyRight})));
  EXPECT_TRUE(again.ShowsText(9, 21, "Russian", 11));
}

}  // namespace
