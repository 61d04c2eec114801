#include "render/palettes.h"

namespace {

// Colour numbers 1..10 hold the ramp of the colour scheme, dark at 1 and brightest at 10; they are
// the numbers that colour cycling rotates.
constexpr int kRampFirst = 1;
constexpr int kRampLast = 10;

// Entry i of a ramp has the intensity 4 i: 4, 8, ..., 40.
constexpr int kRampIntensityStep = 4;

}  // namespace

int ColorSchemeValue(int scheme, int intensity) {
  const int s = intensity;
  switch (scheme) {
    case kGreyScheme: return ColourValue(s, s, s);  // "Monochrome"
    case 2: return ColourValue(0, s, 0);  // "Forest"
    case 3: return ColourValue(0, 0, s);  // "Ocean"
    case 4: return ColourValue(s, 0, 0);  // "Fire"
    case 5: return ColourValue(0, s, s);  // "Sky"
    default: return 0;
  }
}

void WriteColorSchemeRamp(Game& game, int scheme) {
  int s = 0;
  for (int i = kRampFirst; i <= kRampLast; ++i) {
    s += kRampIntensityStep;
    game.PaletteTable[i] = ColorSchemeValue(scheme, s);
  }
}

namespace {

void RotateRamp(Game& game) {
  ColourTable& table = game.PaletteTable;
  const int first = table[kRampFirst];
  for (int i = kRampFirst; i < kRampLast; ++i) table[i] = table[i + 1];
  table[kRampLast] = first;
}

}  // namespace

void RotatePalette(Game& game) {
  RotateRamp(game);
  game.Screen.IdleSteps(game.DelayCount);
  game.Screen.ApplyPalette(game.PaletteTable);
}

void RotatePaletteUnpaced(Game& game) {
  RotateRamp(game);
  game.Screen.ApplyPalette(game.PaletteTable);
}

void ApplyColorScheme(Game& game) {
  WriteColorSchemeRamp(game, game.Settings.ColorScheme);
  game.Screen.ApplyPalette(game.PaletteTable);
}
