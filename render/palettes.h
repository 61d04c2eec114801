// Palette roles, the colour-scheme ramps and colour cycling.
#pragma once

#include "core/game_state.h"

constexpr int kGreyScheme = 1;  // "Monochrome": the greys of entries 1..10

// The table value of ramp entry with intensity s (4..40) in colour scheme 1..5.
int ColorSchemeValue(int scheme, int intensity);
// Writes the ramp of `scheme` into entries 1..10 of PaletteTable, in unrotated order, without
// applying the table; the start-up palette and ApplyColorScheme share it.
void WriteColorSchemeRamp(Game& game, int scheme);
// One colour-cycling step: entries 1..10 rotate, one pacing tick, the table is applied.
void RotatePalette(Game& game);
// The same step without the pacing tick, for a caller that keeps the pace itself (Master while it
// thinks).
void RotatePaletteUnpaced(Game& game);
// Writes the ramp of ColorScheme into entries 1..10 and applies the whole table.
void ApplyColorScheme(Game& game);
