// Turning colour numbers into the display's 32-bit pixels through the palette.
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
};

PictureFit FitPicture(int drawableWidth, int drawableHeight);

// Converts the whole frame into `out`, whose rows are `pitchPixels` apart.
void ConvertFrame(const Frame& frame, const ColourTable& palette, std::uint32_t* out, int pitchPixels);
