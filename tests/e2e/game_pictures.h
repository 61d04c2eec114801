// What the game's own pictures look like in a screenshot of its window, at the places the game
// draws them; shared by the e2e tests and the tools that drive the real window.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tests/e2e/x_session.h"

inline const std::uint32_t kWindowWhite = Rgb(63, 63, 63);

// What a square shows in a window at the picture's own size, read from the ring of its piece: 'r'
// red, 'b' blue, '-' no piece.
inline char PieceShownAt(const Screenshot& shot, int row, int col) {
  const std::uint32_t ring = shot.At(12 + 60 * (col - 1) + 53, 12 + 57 * (row - 1) + 28);
  if (ring == Rgb(50, 0, 0)) return 'r';
  if (ring == Rgb(0, 0, 50)) return 'b';
  return '-';
}

// Where the picture may stand in a window: at the largest whole-number scale, centred, or filling the
// window as far as its shape allows. True when `shows` holds for either placement; it is handed the
// window pixel under the centre of a game pixel, and a light line one game pixel wide that runs
// down at game x from game row y (scaled by a fraction it may show only as two window pixels that
// each mix it with its black neighbour, so one light pixel will do).
struct PicturePlacement {
  const Screenshot& shot;
  int left, top, width, height;
  std::uint32_t At(int x, int y) const {
    return shot.At(left + (2 * x + 1) * width / 1280, top + (2 * y + 1) * height / 960);
  }
  bool LightLineAt(int gameX, int gameY) const {
    const int y = top + (2 * gameY + 1) * height / 960;
    for (int x = left + gameX * width / 640; x <= left + (gameX + 1) * width / 640; ++x) {
      const std::uint32_t p = shot.At(x, y);
      if ((p >> 16) >= 0x80 && ((p >> 8) & 0xff) >= 0x80 && (p & 0xff) >= 0x80) return true;
    }
    return false;
  }
};

template <typename Shows>
bool PictureShows(const Screenshot& shot, Shows shows) {
  auto shownAt = [&](int left, int top, int width, int height) {
    return width >= 640 && height >= 480 && shows(PicturePlacement{shot, left, top, width, height});
  };
  const int k = std::min(shot.width / 640, shot.height / 480);
  if (k >= 1 && shownAt((shot.width - 640 * k) / 2, (shot.height - 480 * k) / 2, 640 * k, 480 * k))
    return true;
  const bool widthDecides = shot.width * 480 <= shot.height * 640;
  const int width = widthDecides ? shot.width : shot.height * 640 / 480;
  const int height = widthDecides ? shot.width * 480 / 640 : shot.height;
  return shownAt((shot.width - width) / 2, (shot.height - height) / 2, width, height);
}

// The game menu is up: its pointer stands on "Continue Game", the square under the box is black and
// the box's frame runs along x = 12.
inline bool GameMenuShown(const Screenshot& shot) {
  return PictureShows(shot, [](const PicturePlacement& p) {
    return p.At(17, 38) == kWindowWhite && p.At(60, 20) == 0 && p.LightLineAt(12, 60);
  });
}

// The box of a refused file is up: its white frame runs down x = 40 and x = 599 through the middle
// of the screen, on black.
inline bool RefusedFileBoxShown(const Screenshot& shot) {
  return PictureShows(shot, [](const PicturePlacement& p) {
    return p.LightLineAt(40, 240) && p.LightLineAt(599, 240) && p.At(20, 240) == 0 && p.At(620, 240) == 0 &&
           p.At(320, 170) == 0;
  });
}

// The word-mark's crown is up, its gold (equal red and green, no blue) brighter than `level` (0..255)
// somewhere in the crown's band of 200 rows from y = top (200 on the title, 0 on the closing screen).
inline bool CrownGoldShown(const Screenshot& shot, int top, std::uint32_t level) {
  for (int y = top; y < top + 200; y += 4) {
    for (int x = 150; x < 450; x += 4) {
      const std::uint32_t p = shot.At(x, y);
      const std::uint32_t r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
      if (r > level && r == g && b == 0) return true;
    }
  }
  return false;
}
