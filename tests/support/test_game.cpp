/*
 * Starts a game in graphics mode, turns text into a board and back, and compares screen pixels
 * with what a test expects. Board text passes through one parser, which checks each cell against
 * the square it falls on before writing it to the game's grid. The pixel helpers only read the
 * screen they are given.
 */
#include "tests/support/test_game.h"

#include <sstream>
#include <stdexcept>

TestGame::TestGame() {
  screen.SetGraphicsMode();
  game.MasterNodesPerSecond = kMasterTestSpeed;
}

// Empty lines are dropped, so a block may begin with a newline; a line of spaces still counts as a
// row.
void TestGame::SetBoard(const std::string& block) {
  std::vector<std::string> rows;
  std::istringstream lines(block);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) rows.push_back(line);
  SetBoard(rows);
}

// Squares are written as they are read, so a throw partway leaves the earlier squares changed.
void TestGame::SetBoard(const std::vector<std::string>& rows) {
  if (rows.size() != 8) throw std::invalid_argument("a board has 8 rows");
  int row = 1;
  for (const std::string& text : rows) {
    std::istringstream cells(text);
    std::string cell;
    int col = 1;
    while (cells >> cell) {
      if (col > 8) throw std::invalid_argument("row " + std::to_string(row) + " has more than 8 cells");
      int code = OffBoard;
      switch (cell[0]) {
        case 'r': code = RedMan; break;
        case 'R': code = RedKing; break;
        case 'b': code = BlueMan; break;
        case 'B': code = BlueKing; break;
        case '-': code = EmptySquare; break;
        case '.': code = OffBoard; break;
        default: throw std::invalid_argument("unknown cell '" + cell + "'");
      }
      // True on a mismatch: '.' on a playable square gives true == true, a piece or '-' on any
      // other gives false == false.
      if ((code == OffBoard) == IsPlayable(row, col)) {
        throw std::invalid_argument("cell (" + std::to_string(row) + "," + std::to_string(col) +
                                    ") does not match the dark and light squares");
      }
      game.BoardGrid(row, col) = code;
      ++col;
    }
    if (col != 9) throw std::invalid_argument("row " + std::to_string(row) + " needs 8 cells");
    ++row;
  }
}

std::vector<std::string> TestGame::BoardText() const {
  // Indexed by the square's code, so the order must follow the numbering of the square constants.
  static constexpr const char* kSymbols[] = {".", "-", "r", "b", "R", "B"};
  std::vector<std::string> rows;
  for (int row = 1; row <= 8; ++row) {
    std::string text;
    for (int col = 1; col <= 8; ++col) {
      const int code = game.BoardGrid(row, col);
      text += (code >= 0 && code <= 5) ? kSymbols[code] : "?";
      if (col < 8) text += ' ';
    }
    rows.push_back(text);
  }
  return rows;
}

int CountColour(const ScreenServices& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += screen.PixelAt(x, y) == colour;
  return count;
}

bool ShowsImage(const ScreenServices& screen, int x, int y, const SpriteImage& image) {
  // Without this an empty image would skip both loops and count as shown.
  if (image.Empty()) return false;
  for (int iy = 0; iy < image.height; ++iy)
    for (int ix = 0; ix < image.width; ++ix)
      if (screen.PixelAt(x + ix, y + iy) != image.At(ix, iy)) return false;
  return true;
}

// Draws the text on a second screen and compares whole cells, so the background pixels must match
// as well. Two characters at column 5 cover x from 32 to 47.
bool ShowsText(const ScreenServices& screen, int row, int column, const std::string& text, int colour) {
  HeadlessDisplay display;
  ScreenServices reference(display);
  reference.SetGraphicsMode();
  reference.SetTextColour(colour);
  reference.MoveTextCursor(row, column);
  reference.PrintText(text);
  const int left = (column - 1) * 8;
  const int top = (row - 1) * 16;
  const int right = left + 8 * static_cast<int>(text.size()) - 1;
  for (int y = top; y < top + 16; ++y) {
    for (int x = left; x <= right; ++x) {
      if (screen.PixelAt(x, y) != reference.PixelAt(x, y)) return false;
    }
  }
  return true;
}
