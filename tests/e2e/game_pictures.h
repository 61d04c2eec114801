// What the game's own pictures look like in a screenshot of its window, at the places the game
// draws them; shared by the e2e tests and the tools that drive the real window.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tests/e2e/x_session.h"

inline const std::uint32_t kWindowWhite = Rgb(63, 63, 63);

// The game menu is up: its pointer stands on "Continue Game" and the square under the box is black.
// Works at any whole-number scale of the picture, centred in a window of any size.
inline bool GameMenuShown(const Screenshot& shot) {
  const int k = std::min(shot.width / 640, shot.height / 480);
  if (k < 1) return false;
  const int left = (shot.width - 640 * k) / 2, top = (shot.height - 480 * k) / 2;
  auto at = [&](int x, int y) { return shot.At(left + x * k, top + y * k); };
  return at(17, 38) == kWindowWhite && at(60, 20) == 0 && at(12, 60) == kWindowWhite;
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
