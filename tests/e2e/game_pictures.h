// What the game's own pictures look like in a screenshot of its window, at the places the game
// draws them; shared by the e2e tests and the tools that drive the real window.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tests/e2e/x_session.h"

inline const std::uint32_t kWindowWhite = Rgb(63, 63, 63);

// The game menu is up: its pointer stands on "Continue Game" and the square under the box is black.
// Works with the picture at any whole-number scale, centred in a window of any size, and with the
// picture filling the window as far as its shape allows.
inline bool GameMenuShown(const Screenshot& shot) {
  auto shownAt = [&](int left, int top, int width, int height) {
    if (width < 640 || height < 480) return false;
    // The window pixel under the centre of game pixel (x, y).
    auto at = [&](int x, int y) {
      return shot.At(left + (2 * x + 1) * width / 1280, top + (2 * y + 1) * height / 960);
    };
    // The frame line along x = 12 is one game pixel wide: scaled by a fraction it may show only as
    // two window pixels that each mix it with its black neighbour, so one light pixel will do.
    bool frame = false;
    const int y = top + (2 * 60 + 1) * height / 960;
    for (int x = left + 12 * width / 640; x <= left + 13 * width / 640; ++x) {
      const std::uint32_t p = shot.At(x, y);
      frame = frame || ((p >> 16) >= 0x80 && ((p >> 8) & 0xff) >= 0x80 && (p & 0xff) >= 0x80);
    }
    return at(17, 38) == kWindowWhite && at(60, 20) == 0 && frame;
  };
  const int k = std::min(shot.width / 640, shot.height / 480);
  if (k >= 1 && shownAt((shot.width - 640 * k) / 2, (shot.height - 480 * k) / 2, 640 * k, 480 * k))
    return true;
  const bool widthDecides = shot.width * 480 <= shot.height * 640;
  const int width = widthDecides ? shot.width : shot.height * 640 / 480;
  const int height = widthDecides ? shot.width * 480 / 640 : shot.height;
  return shownAt((shot.width - width) / 2, (shot.height - height) / 2, width, height);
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
