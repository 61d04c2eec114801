// A game as start-up leaves it when the menu first opens, and ways to look at the text on screen.
#pragma once

#include <string>
#include <vector>

#include "tests/support/input_script.h"
#include "tests/support/test_game.h"

struct PixelRect {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Menu item counts and opponent names set, the start-up palette shown, the square images made and
// the starting position drawn; the run ends 200 empty polls after the last scripted key.
class MenuGame : public TestGame {
 public:
  MenuGame();
  // Runs the main menu on `keys`: true when it returned, false when it was still waiting for a key.
  bool RunMenu(const std::vector<std::string>& keys);
  // The same with a script of keys and mouse events.
  bool RunMenuScript(const Inputs& inputs);
  // Pixels of `colour` in the text cell (row, column).
  int Ink(int row, int column, int colour) const;
  // The text row (3..8) that shows a pointer in `column`; 0 when none or more than one does.
  int PointerRow(int column) const;
  // True when the text cells from (row, column) on show `text` in `colour` on black.
  bool ShowsText(int row, int column, const std::string& text, int colour) const;
  // True when playable square (row, col) shows the image of its BoardGrid cell.
  bool SquareShowsCell(int row, int col) const;
};

constexpr int kQuietPolls = 200;

// How many pixels differ between two screens, leaving out `skip`.
int DifferingPixels(const ScreenServices& a, const ScreenServices& b, PixelRect skip = {1, 1, 0, 0});
int DifferingPixels(const Frame& a, const Frame& b, PixelRect skip = {1, 1, 0, 0});
// Pixels of `colour` on the outline of the square at (row, col); the whole outline has 234.
int OutlinePixels(const ScreenServices& screen, int row, int col, int colour);
constexpr int kOutlineLength = 2 * 61 + 2 * 56;
