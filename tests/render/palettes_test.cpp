#include "render/palettes.h"

#include <gtest/gtest.h>

#include "tests/support/test_game.h"

namespace {

// A table whose every entry is different, so that any entry moved to the wrong place shows.
ColourTable DistinctTable() {
  ColourTable table{};
  for (int i = 0; i < 16; ++i) table[i] = 1000 + i;
  return table;
}

struct RampCase {
  int scheme;
  const char* name;
  int darkest;    // entry 1, intensity 4
  int brightest;  // entry 10, intensity 40
};

// blue * 65536 + green * 256 + red
const RampCase kRamps[] = {
    {1, "Monochrome", 4 * 65536 + 4 * 256 + 4, 40 * 65536 + 40 * 256 + 40},
    {2, "Forest", 4 * 256, 40 * 256},
    {3, "Ocean", 4 * 65536, 40 * 65536},
    {4, "Fire", 4, 40},
    {5, "Sky", 4 * 65536 + 4 * 256, 40 * 65536 + 40 * 256},
};

TEST(ColorSchemes, EachSchemeWritesItsRampIntoEntriesOneToTenOnly) {
  for (const RampCase& ramp : kRamps) {
    SCOPED_TRACE(ramp.name);
    TestGame t;
    t.game.PaletteTable = DistinctTable();
    t.game.Settings.ColorScheme = ramp.scheme;
    ApplyColorScheme(t.game);
    const ColourTable& table = t.game.PaletteTable;
    EXPECT_EQ(table[1], ramp.darkest);
    EXPECT_EQ(table[10], ramp.brightest);
    // Entry i has intensity 4 i: every entry is i times the darkest one.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(table[i], i * ramp.darkest) << "entry " << i;
    EXPECT_EQ(table[0], 1000);
    for (int i = 11; i <= 15; ++i) EXPECT_EQ(table[i], 1000 + i) << "entry " << i;
    EXPECT_EQ(t.display.LastShownPalette(), table);
    EXPECT_EQ(ColorSchemeValue(ramp.scheme, 40), ramp.brightest);
  }
}

TEST(ColorSchemes, WritingTheRampAloneShowsNothingYet) {
  TestGame t;
  const ColourTable shown = t.screen.ShownPalette();
  WriteColorSchemeRamp(t.game, 4);
  EXPECT_EQ(t.game.PaletteTable[10], 40);
  EXPECT_EQ(t.screen.ShownPalette(), shown);
}

TEST(RotatePalette, OneStepMovesEachRampEntryDownOnePlace) {
  TestGame t;
  t.game.PaletteTable = DistinctTable();
  RotatePalette(t.game);
  const ColourTable& table = t.game.PaletteTable;
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(table[i], 1000 + i + 1) << "entry " << i;
  EXPECT_EQ(table[10], 1001);  // number 10 takes what number 1 showed
  EXPECT_EQ(t.display.LastShownPalette(), table);
}

TEST(RotatePalette, TenStepsGiveTheRampBackAndNeverTouchTheFixedColours) {
  TestGame t;
  const ColourTable start = DistinctTable();
  t.game.PaletteTable = start;
  const std::size_t shownBefore = t.display.ShownPalettes().size();
  for (int step = 1; step <= 10; ++step) {
    RotatePalette(t.game);
    // Black, white and the four side colours keep their values, so pieces, outlines and text never flow.
    EXPECT_EQ(t.game.PaletteTable[0], start[0]) << "step " << step;
    for (int i = 11; i <= 15; ++i) EXPECT_EQ(t.game.PaletteTable[i], start[i]) << "step " << step;
    if (step < 10) {
      EXPECT_NE(t.game.PaletteTable, start) << "step " << step;
    }
  }
  EXPECT_EQ(t.game.PaletteTable, start);
  // Every step reached the screen.
  EXPECT_EQ(t.display.ShownPalettes().size(), shownBefore + 10);
}

TEST(RotatePalette, EachStepSpendsDelayCountIdleSteps) {
  constexpr int kSteps = 10;
  auto idleFor = [](int delayCount) {
    TestGame t;
    t.game.DelayCount = delayCount;
    t.game.PaletteTable = DistinctTable();
    const double before = t.display.IdleSeconds();
    for (int step = 0; step < kSteps; ++step) RotatePalette(t.game);
    return t.display.IdleSeconds() - before;
  };
  // 3000 idle steps of 20 microseconds each per step.
  EXPECT_GE(idleFor(3000), kSteps * 3000 * ScreenServices::kIdleStepSeconds - 1e-9);
  // Without pacing only the display's own frame per palette is waited for.
  EXPECT_LE(idleFor(0), kSteps * ScreenServices::kFrameSeconds + 1e-9);
}

TEST(RotatePalette, ChoosingASchemeWhileCyclingRestartsFromTheUnrotatedRamp) {
  TestGame t;
  t.game.Settings.ColorScheme = 1;
  ApplyColorScheme(t.game);
  for (int step = 0; step < 3; ++step) RotatePalette(t.game);
  t.game.Settings.ColorScheme = 4;  // "Fire"
  ApplyColorScheme(t.game);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(t.game.PaletteTable[i], 4 * i) << "entry " << i;
  RotatePalette(t.game);
  EXPECT_EQ(t.game.PaletteTable[1], 8);
  EXPECT_EQ(t.game.PaletteTable[10], 4);
}

}  // namespace
