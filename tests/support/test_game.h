// A fresh game on a headless screen for every test, and boards written as text.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "services/headless_display.h"
#include "services/keys.h"
#include "services/screen_services.h"

// Master's thinking speed in headless tests: its thought is counted in positions, so that every run
// gives the same moves, and a second of it is quick.
constexpr double kMasterTestSpeed = 50000.0;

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
  void SetBoard(const std::vector<std::string>& rows);
  // The same eight rows as one block of text, one row a line; blank lines are passed over.
  void SetBoard(const std::string& block);
  void SetBoard(const char* block) { SetBoard(std::string(block)); }
  // The board in the same notation.
  std::vector<std::string> BoardText() const;
  // The five square images made by the game's own painter on the top-left square (design 3).
  void MakeSquareImages();
};

// Counts the pixels of colour `colour` in the rectangle (x1, y1)-(x2, y2).
int CountColour(const ScreenServices& screen, int x1, int y1, int x2, int y2, int colour);
// True when the screen block at (x, y) shows exactly `image`.
bool ShowsImage(const ScreenServices& screen, int x, int y, const SpriteImage& image);
// True when text cells from (row, column) on show `text` in `colour` on colour 0, exactly as the
// screen services print it.
bool ShowsText(const ScreenServices& screen, int row, int column, const std::string& text, int colour);
