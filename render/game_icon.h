// The game's icon: a blue king on a board square of the starting design, drawn by the game's own
// square images on a screen of its own. The desktop's icon files and the window's icon both come
// from it.
#pragma once

#include <cstdint>
#include <vector>

// A square picture with transparency, 0xAARRGGBB row by row.
struct IconPicture {
  int size = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * size + x)]; }
};

// The size the icon is drawn at, one screen pixel to one icon pixel.
constexpr int kIconDrawnSize = 64;

// Draws the icon at kIconDrawnSize; the same picture every time.
IconPicture DrawGameIcon();
// The icon at another size: each new pixel is the average of the area it covers, so whole-number
// enlargements keep the pixels square and sharp and reductions stay smooth.
IconPicture ScaleIcon(const IconPicture& icon, int size);
