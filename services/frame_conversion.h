// Turning colour numbers into the window's pixels through the palette, scaled to the window.
#pragma once

#include <array>
#include <cstdint>

#include "services/display.h"

// The 0xAARRGGBB value of each palette entry; each 0..63 channel becomes (v << 2) | (v >> 4).
std::array<std::uint32_t, 16> ArgbTable(const ColourTable& palette);

// Where the picture stands in a drawable: the largest whole-number multiple of 640 x 480 that fits,
// centred, with black bars around it. A drawable smaller than the picture shows it shrunk to fit,
// keeping its shape.
struct PictureFit {
  int left = 0;
  int top = 0;
  int width = kScreenWidth;
  int height = kScreenHeight;

  // The first drawable column showing picture column x (0..640; 640 gives the column past the
  // picture), and likewise for rows.
  int ColumnOf(int x) const { return left + (x * width + kScreenWidth - 1) / kScreenWidth; }
  int RowOf(int y) const { return top + (y * height + kScreenHeight - 1) / kScreenHeight; }
  // The drawable pixels that show the picture rectangle `rect`.
  PictureRect Covering(const PictureRect& rect) const {
    const int x = ColumnOf(rect.x);
    const int y = RowOf(rect.y);
    return {x, y, ColumnOf(rect.x + rect.width) - x, RowOf(rect.y + rect.height) - y};
  }
  // How many drawable pixels one picture pixel is wide and high, or 0 when the picture is shrunk.
  int WholeFactor() const {
    const int factor = width / kScreenWidth;
    return factor >= 1 && width == factor * kScreenWidth && height == factor * kScreenHeight ? factor : 0;
  }
};

PictureFit FitPicture(int drawableWidth, int drawableHeight);

// Draws the picture rectangle `rect` of `frame` into the drawable `out` (rows `pitch` pixels
// apart), where `fit` places it, in one pass: each colour number goes through `table` and lands
// straight on every drawable pixel it covers. Nothing outside `fit.Covering(rect)` is written.
void ScaleRect(const Frame& frame, const std::array<std::uint32_t, 16>& table, const PictureFit& fit,
               const PictureRect& rect, std::uint32_t* out, int pitch);
// The same for drawables of 16-bit pixels (the table's values must fit 16 bits).
void ScaleRect(const Frame& frame, const std::array<std::uint32_t, 16>& table, const PictureFit& fit,
               const PictureRect& rect, std::uint16_t* out, int pitch);
