/*
 * Runs the title and closing screens on a display that needs no window and checks what was shown,
 * in which palette and after how many keyboard polls. The poll count serves as the clock: a key
 * scripted for poll n lands in a known phase of the title, and the number of polls made tells
 * where the code stopped. Pixels hold colour numbers and light comes only from the palette, so a
 * finished picture can still be black to the eye. The closing screen ends by throwing
 * ProgramEnded, which its tests catch.
 */
#include "screens/title_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/lettering.h"
#include "tests/support/test_game.h"

namespace {

// The title's keyboard polls, phase by phase.
constexpr std::uint64_t kSeedPolls = 17;
// One poll for each texture cell, 2805 in all.
constexpr std::uint64_t kTexturePolls = 55 * 51;
constexpr std::uint64_t kFirstWordPolls = 6;   // five letters and the end mark
constexpr std::uint64_t kSecondWordPolls = 7;  // six letters and the end mark
// The title's fades and rotations are paced by the same eight polls a step, which is why the
// phases below are multiples of it.
constexpr std::uint64_t kPollsPerRotation = 8;
constexpr std::uint64_t kFlameFadePolls = 14 * 8;
constexpr std::uint64_t kRotationPolls = 10 * kPollsPerRotation;
constexpr std::uint64_t kWordMarkFadePolls = 20 * kPollsPerRotation;
// The sums name the last poll of a phase, so adding 1 gives the first poll of the next. The
// texture ends at poll 2822, the banner at 2835 and the word-mark fade at 3187.
constexpr std::uint64_t kTexturePollsEnd = kSeedPolls + kTexturePolls;
constexpr std::uint64_t kBannerPollsEnd = kTexturePollsEnd + kFirstWordPolls + kSecondWordPolls;
constexpr std::uint64_t kWordMarkFadeEnd =
    kBannerPollsEnd + kFlameFadePolls + kRotationPolls + kWordMarkFadePolls;

// Palettes shown before the last phase: the black one, 14 flame steps, 10 rotations, 20 word-mark steps.
constexpr std::size_t kPalettesBeforeLastPhase = 1 + 14 + 10 + 20;

// A palette entry packs red in the lowest byte, green in the next and blue in the third. Gold is
// equal red and green, so Gold(2) is 2 + 512 = 514.
constexpr int Red(int level) { return level; }
constexpr int Green(int level) { return level * 256; }
constexpr int Blue(int level) { return level * 65536; }
constexpr int Gold(int level) { return Red(level) + Green(level); }

// Looks at colour numbers, not at the palette: a picture drawn under an all-black palette does not
// count as black here.
bool AllBlack(const ScreenServices& screen) { return CountColour(screen, 0, 0, 639, 479, 0) == 640 * 480; }

// The flames use colours 8 to 15, the same entries that FireRotation turns.
int FlamePixels(const ScreenServices& screen, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int colour = 8; colour <= 15; ++colour) count += CountColour(screen, x1, y1, x2, y2, colour);
  return count;
}

// Remembers, for every picture shown, whether anything on it could be seen.
class WatchingDisplay : public HeadlessDisplay {
 public:
  struct Shown {
    bool visible;
    ColourTable palette;
  };
  void Show(const Frame& frame, const ColourTable& palette, std::span<const PictureRect> changed) override {
    // The base class keeps its own record, which ShownPalettes reads later, so the call must be
    // passed on.
    HeadlessDisplay::Show(frame, palette, changed);
    // A picture is visible if at least one of its pixels uses a colour whose palette entry is not
    // zero. A lit entry that no pixel uses does not count.
    const bool visible =
        std::any_of(frame.begin(), frame.end(), [&](std::uint8_t colour) { return palette[colour] != 0; });
    shown.push_back({visible, palette});
    // Kept once, for the first palette that is not wholly black; later pictures do not replace it.
    if (palette != ColourTable{} && !firstLitFrame) firstLitFrame = frame;
  }
  std::vector<Shown> shown;
  std::optional<Frame> firstLitFrame;
};

// The order of the members matters: the screen is built on the display and the game on the screen,
// and members are constructed from top to bottom.
struct TitleGame {
  WatchingDisplay display;
  ScreenServices screen{display};
  Game game{screen};
};

// ---------------------------------------------------------------------------------------------
// The title screen

struct KeyCase {
  const char* when;
  std::uint64_t poll;
  bool fadePending;  // the title reached its last phase
  bool cleared;      // the banner cleared the screen
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.when; }

class TitleKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TitleKey, EndsTheTitleAtOnce) {
  TitleGame t;
  const KeyCase& c = GetParam();
  t.display.AddKeyAtPoll(c.poll, "x");
  ShowTitleScreen(t.game);

  // Equality catches both faults: a lower count means the title ended before the key, a higher one
  // that it went on polling.
  EXPECT_EQ(t.display.Polls(), c.poll) << "no poll after the key";
  EXPECT_EQ(t.game.TitleFadePending, c.fadePending);
  EXPECT_EQ(t.game.MenuResult, 0);
  // The key may arrive while a world window is set; leaving early must still remove it, or later
  // drawing would be scaled.
  EXPECT_FALSE(t.screen.HasWorldWindow());
  EXPECT_EQ(AllBlack(t.screen), c.cleared);
  // The limit is inclusive: a key at the last cell, poll 2822, still leaves the texture unsaved.
  if (c.poll <= kTexturePollsEnd) {
    EXPECT_TRUE(t.game.TitleTextureWide.Empty()) << "the texture was not finished";
  }
  if (c.poll <= kBannerPollsEnd) {
    EXPECT_EQ(t.screen.ShownPalette(), ColourTable{}) << "nothing was lit yet";
  }
  // Asked for last, because this is a poll of its own and would upset the count checked above.
  EXPECT_EQ(t.screen.PollKey(), "") << "the key was used up";
}

// The polls sit on both sides of the phase borders, such as 17 and 18 or 2822 and 2823. The final
// case is the hundredth step of the last phase, poll 3187 + 800 = 3987.
INSTANTIATE_TEST_SUITE_P(
    Phases, TitleKey,
    ::testing::Values(KeyCase{"the first seed box", 1, false, false},
                      KeyCase{"the last seed box", kSeedPolls, false, false},
                      KeyCase{"the first texture cell", kSeedPolls + 1, false, false},
                      KeyCase{"the last texture cell", kTexturePollsEnd, false, false},
                      KeyCase{"the first banner letter", kTexturePollsEnd + 1, false, true},
                      KeyCase{"the second word's end mark", kBannerPollsEnd, false, true},
                      KeyCase{"the flame fade-in", kBannerPollsEnd + 1, false, false},
                      KeyCase{"the last word-mark step", kWordMarkFadeEnd, false, false},
                      KeyCase{"the first step of the last phase", kWordMarkFadeEnd + 1, true, false},
                      KeyCase{"the last step of the last phase", kWordMarkFadeEnd + 100 * kPollsPerRotation,
                              true, false}));

TEST(TitleScreen, DrawsEverythingInBlackThenFadesInTheFlamesAndTheWordMark) {
  TitleGame t;
  t.screen.SetGraphicsMode();
  ShowTitleScreen(t.game);
  EXPECT_TRUE(t.game.TitleFadePending);
  EXPECT_EQ(t.game.MenuResult, 0);

  // Nothing showed before the first flame step, and by then the whole picture was drawn.
  ColourTable firstFlames{};
  // The first step gives entry 8 level 1 and entry 15 level 8.
  for (int k = 8; k <= 15; ++k) firstFlames[k] = Red(k - 7);
  const auto firstLit = std::find_if(t.display.shown.begin(), t.display.shown.end(),
                                     [](const auto& s) { return s.palette != ColourTable{}; });
  ASSERT_NE(firstLit, t.display.shown.end());
  EXPECT_EQ(firstLit->palette, firstFlames);
  // The range stops just before the first lit picture, so a single earlier glimpse of the drawing
  // fails the test.
  EXPECT_TRUE(std::none_of(t.display.shown.begin(), firstLit, [](const auto& s) { return s.visible; }));
  ASSERT_TRUE(t.display.firstLitFrame);
  // The first lit frame equals the final one, so from then on only the palette may change.
  EXPECT_TRUE(*t.display.firstLitFrame == t.screen.Pixels());

  const auto& palettes = t.display.ShownPalettes();
  // Guards the fixed indexes below; a shorter list would be read past its end.
  ASSERT_GE(palettes.size(), kPalettesBeforeLastPhase);
  const std::vector<int> flames = {8, 15, 22, 30, 38, 45, 52, 60};
  for (int k = 8; k <= 15; ++k) {
    // Index 0 is the black palette, so 14 is the last fade-in step and 15 the first rotation. That
    // rotation moves level 15 from entry 9 to entry 8, and the 8 of entry 8 round to entry 15.
    EXPECT_EQ(palettes[14][k], Red(flames[k - 8])) << "after the fade-in, entry " << k;
    EXPECT_EQ(palettes[15][k], Red(flames[(k - 7) % 8])) << "one rotation later, entry " << k;
  }
  const ColourTable& wordMark = palettes[kPalettesBeforeLastPhase - 1];
  EXPECT_EQ(wordMark[1], Red(63));
  EXPECT_EQ(wordMark[2], Red(58));
  EXPECT_EQ(wordMark[3], Gold(59));
  EXPECT_EQ(wordMark[4], Gold(62));
  EXPECT_EQ(wordMark[5], Gold(58));
  EXPECT_EQ(wordMark[6], Gold(60));
}

// The maker's mark: each letter in its own cell, the second word reduced, the V moved 8 units
// closer to the R and the letter after the I 18 units closer to it; nothing else of the flames stays.
TEST(TitleScreen, CutsTheMakersMarkOutOfTheFlames) {
  TitleGame t;
  t.display.AddKeyAtPoll(kBannerPollsEnd + 1, "x");  // stop when the banner is done
  ShowTitleScreen(t.game);

  struct Cell {
    int x1, y1, x2, y2;
  };
  std::vector<Cell> cells;
  // Letters of the first word normally stand 110 pixels apart; the fourth comes after 102, the 8
  // units it is moved in.
  for (int pen : {8, 118, 228, 330, 440}) cells.push_back({pen, 10, pen + 100, 120});
  // The second word is placed in world units, x from -300 to 940 and y from -300 to 780, stretched
  // over the 640 by 480 picture. Pen 191 thus maps to pixel 253, and the cell's top, 0, to pixel
  // 133.
  auto mapX = [](double x) { return RoundToInt((x + 300) * 639 / 1240); };
  auto mapY = [](double y) { return RoundToInt((y + 300) * 479 / 1080); };
  // The last pen follows after 92 units instead of 110, the 18 units by which that letter is
  // moved.
  for (int pen : {191, 301, 411, 521, 631, 723})
    cells.push_back({mapX(pen), mapY(0), mapX(pen + 100), mapY(110)});

  int inCells = 0;
  for (const Cell& cell : cells) {
    const int flames = FlamePixels(t.screen, cell.x1, cell.y1, cell.x2, cell.y2);
    // A floor on the count, so that a missing or nearly empty letter is reported by its own cell.
    EXPECT_GT(flames, 300) << "the letter at x " << cell.x1;
    inCells += flames;
  }
  // Any flame pixel left outside the cells would push the count of the whole screen above the sum.
  EXPECT_EQ(FlamePixels(t.screen, 0, 0, 639, 479), inCells);
}

struct SpeedCase {
  const char* what;
  double start, end;  // the clock readings around the texture
  int delayCount;
  std::size_t lastPhaseSteps;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.what; }

class TitleSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TitleSpeed, TheTextureTimesTheMachine) {
  TitleGame t;
  const SpeedCase& c = GetParam();
  // The two readings are taken before and after the texture; their difference is the machine's
  // speed.
  t.display.ScriptClockReadings({c.start, c.end});
  ShowTitleScreen(t.game);
  EXPECT_EQ(t.game.DelayCount, c.delayCount);
  // Palettes beyond the 45 of the earlier phases belong to the last phase, one for each step.
  EXPECT_EQ(t.display.ShownPalettes().size() - kPalettesBeforeLastPhase, c.lastPhaseSteps);
}

// 1.24 seconds is still fast and 1.25 is not. The clock restarts at midnight after 86400 seconds,
// so 86399.5 to 0.25 is 0.75 seconds, and 86399 to 1 is 2 seconds.
INSTANTIATE_TEST_SUITE_P(Clock, TitleSpeed,
                         ::testing::Values(SpeedCase{"fast", 100.0, 101.24, 5000, 100},
                                           SpeedCase{"just too slow", 100.0, 101.25, 0, 50},
                                           SpeedCase{"fast across midnight", 86399.5, 0.25, 5000, 100},
                                           SpeedCase{"slow across midnight", 86399.0, 1.0, 0, 50}));

TEST(FadeOutTitle, DimsTheWordMarkWhileTheFlamesRotateAndReadsNoKey) {
  TitleGame t;
  ShowTitleScreen(t.game);
  // Copied, since the fade changes this same table in place.
  const ColourTable before = t.game.PaletteTable;
  const std::uint64_t polls = t.display.Polls();
  const std::size_t palettes = t.display.ShownPalettes().size();
  // Any value but 0 would do; it shows that the fade itself resets the result.
  t.game.MenuResult = 1;
  FadeOutTitle(t.game);

  EXPECT_EQ(t.game.MenuResult, 0);
  EXPECT_EQ(t.display.Polls(), polls);
  EXPECT_EQ(t.display.ShownPalettes().size(), palettes + 20);
  const ColourTable& after = t.game.PaletteTable;
  EXPECT_EQ(t.screen.ShownPalette(), after);
  // Nearly but not quite black.
  EXPECT_EQ(after[1], Red(6));
  EXPECT_EQ(after[2], Red(1));
  EXPECT_EQ(after[3], Gold(2));
  EXPECT_EQ(after[4], Gold(5));
  EXPECT_EQ(after[5], Gold(1));
  EXPECT_EQ(after[6], Gold(3));
  // Twenty rotations: each flame entry holds what the entry four further on held.
  for (int k = 8; k <= 15; ++k) EXPECT_EQ(after[k], before[8 + (k - 8 + 4) % 8]) << "entry " << k;
}

TEST(FireRotation, MovesEveryFlameEntryOneDownAndTheFirstToTheTop) {
  TestGame t;
  // Gives each entry a value that tells where it came from after the rotation.
  for (int k = 0; k <= 15; ++k) t.game.PaletteTable[k] = 100 + k;
  EXPECT_FALSE(FireRotation(t.game, true));
  EXPECT_EQ(t.display.Polls(), kPollsPerRotation);
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(t.game.PaletteTable[k], 100 + k);
  // Entry 8 now holds 109, which was in entry 9; the old 108 of entry 8 goes round to entry 15.
  for (int k = 8; k <= 14; ++k) EXPECT_EQ(t.game.PaletteTable[k], 101 + k);
  EXPECT_EQ(t.game.PaletteTable[15], 108);

  // With false the rotation reads no keys, so the running total stays at the eight polls of the
  // first call.
  EXPECT_FALSE(FireRotation(t.game, false));
  EXPECT_EQ(t.display.Polls(), kPollsPerRotation);
}

// ---------------------------------------------------------------------------------------------
// The closing screen

void ShowTheGame(TitleGame& t) {
  // Starts from a lit palette and a filled screen, so the closing screen has something visible to
  // remove.
  for (int k = 1; k <= 15; ++k) t.game.PaletteTable[k] = Gold(4 * k);
  t.screen.ApplyPalette(t.game.PaletteTable);
  t.screen.FillBox(0, 0, 639, 479, 5);
  t.screen.SetViewport(12, 12, 200, 125);  // the game menu's, still set when Quit is chosen
}

TEST(ClosingScreen, StaysBlackUntilItsFirstFadeStep) {
  TitleGame t;
  ShowTheGame(t);
  // Drops the lit pictures of the game itself, which would otherwise fail the check that nothing
  // showed before the fade.
  t.display.shown.clear();
  t.display.AddKeyAtPoll(1, " ");
  EXPECT_THROW(ShowClosingScreen(t.game), ProgramEnded);

  // Entries not named stay 0: the credits in colours 9 and 11 are still dark at this step.
  ColourTable firstStep{};
  firstStep[1] = Red(6);
  firstStep[2] = Red(1);
  firstStep[3] = Gold(2);
  firstStep[4] = Gold(5);
  firstStep[5] = Gold(1);
  firstStep[6] = Gold(3);
  firstStep[10] = Blue(3);
  const auto first = std::find_if(t.display.shown.begin(), t.display.shown.end(),
                                  [&](const auto& s) { return s.palette == firstStep; });
  ASSERT_NE(first, t.display.shown.end());
  EXPECT_TRUE(std::none_of(t.display.shown.begin(), first, [](const auto& s) { return s.visible; }));
  EXPECT_TRUE(first->visible);
  // The word-mark spreads beyond the menu's old viewport.
  EXPECT_EQ(t.screen.PixelAt(350, 100), kWordMarkCrownFill);
  // The game's colour 5 filled this corner before; 0 proves that the whole screen was cleared.
  EXPECT_EQ(t.screen.PixelAt(600, 450), 0);
}

TEST(ClosingScreen, PrintsTheCreditsAtTheirPlacesInTheirColours) {
  TitleGame t;
  t.display.AddKeyAtPoll(1, " ");
  EXPECT_THROW(ShowClosingScreen(t.game), ProgramEnded);
  struct Place {
    int row, column, colour;
  };
  for (const Place& line : {Place{20, 43, 11}, Place{21, 45, 10}, Place{22, 46, 9}, Place{23, 46, 9},
                            Place{26, 5, 11}, Place{28, 25, 9}}) {
    // Turns a text cell into its top left pixel: row 20, column 43 becomes x 336, y 304.
    const int x = (line.column - 1) * 8;
    const int y = (line.row - 1) * 16;
    // The two checks together fix the starting column: the colour occurs in the first cell and
    // nowhere to the left of it in that row.
    EXPECT_GT(CountColour(t.screen, x, y, x + 7, y + 15, line.colour), 0) << "row " << line.row;
    EXPECT_EQ(CountColour(t.screen, 0, y, x - 1, y + 15, line.colour), 0)
        << "nothing before row " << line.row;
  }
}

class ClosingKey : public ::testing::TestWithParam<std::string> {};

TEST_P(ClosingKey, EndsTheProgramAtFullBrightness) {
  TitleGame t;
  // Late enough that both fades are complete when the key comes, as the palette count below
  // confirms.
  t.display.AddKeyAtPoll(500, GetParam());
  EXPECT_THROW(ShowClosingScreen(t.game), ProgramEnded);
  EXPECT_TRUE(t.display.Closed());
  EXPECT_EQ(t.display.Polls(), 500u);
  const ColourTable& shown = t.screen.ShownPalette();
  // Entry 1 started at level 6; fourteen further steps of 4 bring it to 62.
  EXPECT_EQ(shown[1], Red(62));
  EXPECT_EQ(shown[4], Gold(61));
  EXPECT_EQ(shown[9], Red(57) + Green(57) + Blue(57));
  EXPECT_EQ(shown[10], Blue(59));
  EXPECT_EQ(shown[11], Green(57));
  EXPECT_EQ(t.display.ShownPalettes().size(), 1u + 30u);  // black, then two fades of 15 steps
}

// Tests are named by index because keys such as the space are not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Keys, ClosingKey,
                         ::testing::Values(std::string("a"), kKeySpace, kKeyEsc, kKeyEnter, kKeyUp,
                                           FunctionKey(10), kKeyOther, kKeyOtherCharacter),
                         [](const auto& info) { return "Key" + std::to_string(info.index); });

TEST(ClosingScreen, WaitsForAKey) {
  TitleGame t;
  // With no key scripted the wait must run until the script gives out; ProgramEnded here would
  // mean that the screen closed by itself.
  EXPECT_THROW(ShowClosingScreen(t.game), ScriptEnded);
  EXPECT_FALSE(t.display.Closed());
}

}  // namespace
