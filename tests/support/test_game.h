// A fresh game on a headless screen for every test, and boards written as text.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "services/headless_display.h"
#include "services/keys.h"
#include "services/screen_services.h"

class TestGame {
 public:
  TestGame();
  HeadlessDisplay display;
  ScreenServices screen{display};
  Game game{screen};

  // Eight rows, top row first, eight cells each separated by blanks:
  //   r red man, R red king, b blue man, B blue king, - empty dark square, . light square.
  // The dark squares are those with row + column even, so each row starts with a dark square on
  // odd rows and a light one on even rows.
  void SetBoard(std::initializer_list<std::string> rows);
  // The board in the same notation.
  std::vector<std::string> BoardText() const;
  // The five square images made by the game's own painter on the top-left square (design 3).
  void MakeSquareImages();
};

// Counts the pixels of colour `colour` in the rectangle (x1, y1)-(x2, y2).
int CountColour(const ScreenServices& screen, int x1, int y1, int x2, int y2, int colour);
// True when the screen block at (x, y) shows exactly `image`.
bool ShowsImage(const ScreenServices& screen, int x, int y, const SpriteImage& image);
