// The large lettering of the title and closing screens.
#pragma once

#include <string_view>

#include "core/game_state.h"

// Colour numbers of the word-mark; the title and closing screens fade their palette entries.
constexpr int kWordMarkLetterOutline = 1;
constexpr int kWordMarkLetterFill = 2;
constexpr int kWordMarkCrownOutline = 3;
constexpr int kWordMarkCrownFill = 4;
constexpr int kWordMarkJewelOutline = 5;
constexpr int kWordMarkJewelFill = 6;

// The styles of DrawBannerLetters: full size in pixels, or reduced under kReducedBannerWindow.
constexpr int kBannerFullStyle = 0;
constexpr int kBannerReducedStyle = -5;
struct WorldRect {
  double x1, y1, x2, y2;
};
constexpr WorldRect kReducedBannerWindow{-300, -300, 940, 780};

// The entry of GlyphCodeList after the last letter.
constexpr float kGlyphListEnd = -999;
// Each banner letter stands in a cell this big, its top-left corner at the pen.
constexpr int kBannerCellWidth = 100;
constexpr int kBannerCellHeight = 110;
constexpr int kBannerPenAdvance = 110;

// Draws the product word-mark, its crown's bounding box starting at (p, q) (the jewels reach up to q).
void DrawWordMark(Game& game, double p, double q);
// Draws the letters of GlyphCodeList from the pen (x, y) as stencils cut out of the title textures,
// outlined in `colour`. A key waiting before a letter (or before the end mark) clears the screen,
// sets MenuResult to MenuClosed and stops.
void DrawBannerLetters(Game& game, double x, double y, int colour, int style);
// Puts the capitals of `word` into GlyphCodeList from index 1 on, each as its place in the
// alphabet, followed by the end mark. A word has at most seven letters.
void SetGlyphCodeList(Game& game, std::string_view word);
