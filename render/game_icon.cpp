#include "render/game_icon.h"

#include <cmath>

#include "core/game_loop.h"
#include "core/game_state.h"
#include "render/square_images.h"
#include "services/frame_conversion.h"
#include "services/headless_display.h"

namespace {

// The design the board starts with, and the square the icon is drawn on.
constexpr int kIconDesign = 3;
constexpr int kIconRow = 1;
constexpr int kIconCol = 1;
// The square's outline is 61 x 58 pixels; it sits in the middle of the icon, the rest is clear.
constexpr int kOutlineWidth = kSquareWidth + 1;
constexpr int kOutlineHeight = kSquareHeight + 1;
constexpr int kIconLeft = (kIconDrawnSize - kOutlineWidth) / 2;
constexpr int kIconTop = (kIconDrawnSize - kOutlineHeight) / 2;
// The pieces' speckle is random; a fixed seed gives the same icon on every build and every start.
constexpr double kIconSeed = 1.0;

constexpr std::uint32_t kOpaque = 0xff000000u;

}  // namespace

IconPicture DrawGameIcon() {
  HeadlessDisplay display;
  display.KeepShowRecord(false);
  ScreenServices screen(display);
  Game game(screen);
  screen.SetGraphicsMode();
  SetGamePalette(game);
  screen.SeedRandom(kIconSeed);
  screen.ApplyPalette(game.PaletteTable);

  const int x0 = SquareX(kIconCol);
  const int y0 = SquareY(kIconRow);
  MakeSquareImages(game, kIconDesign, x0 + 1, y0 + 1);
  MakeSquareImages(game, kPieceImagesKind, x0 + 1, y0 + 1);
  screen.DrawBox(x0, y0, x0 + kSquareWidth, y0 + kSquareHeight, kOutlineColour);
  screen.PutImage(x0 + 1, y0 + 1, game.BlueKingImage);

  const std::array<std::uint32_t, 16> colours = ArgbTable(game.PaletteTable);
  IconPicture icon;
  icon.size = kIconDrawnSize;
  icon.argb.assign(static_cast<std::size_t>(kIconDrawnSize * kIconDrawnSize), 0);
  for (int y = 0; y < kOutlineHeight; ++y) {
    for (int x = 0; x < kOutlineWidth; ++x) {
      const std::uint32_t colour = colours[static_cast<std::size_t>(screen.PixelAt(x0 + x, y0 + y))];
      icon.argb[static_cast<std::size_t>((kIconTop + y) * kIconDrawnSize + kIconLeft + x)] = colour | kOpaque;
    }
  }
  return icon;
}

IconPicture ScaleIcon(const IconPicture& icon, int size) {
  IconPicture scaled;
  scaled.size = size;
  scaled.argb.resize(static_cast<std::size_t>(size * size));
  const double step = static_cast<double>(icon.size) / size;  // source pixels per new pixel
  // How much of source pixel `s` lies inside [from, to).
  auto overlap = [](int s, double from, double to) {
    return std::fmax(0.0, std::fmin(to, s + 1.0) - std::fmax(from, s));
  };
  for (int ty = 0; ty < size; ++ty) {
    const double top = ty * step;
    const double bottom = top + step;
    for (int tx = 0; tx < size; ++tx) {
      const double left = tx * step;
      const double right = left + step;
      // Colours are weighed by their opacity, so clear pixels lend an edge no colour of their own.
      double alpha = 0, red = 0, green = 0, blue = 0, area = 0;
      for (int sy = Floor(top); sy < icon.size && sy < bottom; ++sy) {
        const double wy = overlap(sy, top, bottom);
        for (int sx = Floor(left); sx < icon.size && sx < right; ++sx) {
          const double w = wy * overlap(sx, left, right);
          const std::uint32_t p = icon.At(sx, sy);
          const double a = w * static_cast<double>(p >> 24);
          alpha += a;
          red += a * static_cast<double>((p >> 16) & 0xff);
          green += a * static_cast<double>((p >> 8) & 0xff);
          blue += a * static_cast<double>(p & 0xff);
          area += w;
        }
      }
      std::uint32_t pixel = 0;
      if (alpha > 0) {
        auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(v)) & 0xff; };
        pixel = channel(alpha / area) << 24 | channel(red / alpha) << 16 | channel(green / alpha) << 8 |
                channel(blue / alpha);
      }
      scaled.argb[static_cast<std::size_t>(ty * size + tx)] = pixel;
    }
  }
  return scaled;
}
