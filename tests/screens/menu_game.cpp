#include "tests/screens/menu_game.h"

#include "render/palettes.h"
#include "render/playing_screen.h"
#include "screens/main_menu.h"
#include "tools/playtest/rule_checker.h"

MenuGame::MenuGame() {
  game.MenuItemCount = {0, 5, 5};
  game.OpponentNames = {"", "Human", "Rookie", "Randomizer", "Master", "Apprentice", "Club", "Expert"};
  game.PaletteTable[11] = ColourValue(63, 63, 63);
  game.PaletteTable[12] = ColourValue(50, 0, 0);
  game.PaletteTable[13] = ColourValue(30, 0, 0);
  game.PaletteTable[14] = ColourValue(0, 0, 50);
  game.PaletteTable[15] = ColourValue(0, 0, 30);
  ApplyColorScheme(game);
  MakeSquareImages();
  SetUpBoard(game);
  display.SetQuietPollLimit(kQuietPolls);
}

bool MenuGame::RunMenu(const std::vector<std::string>& keys) {
  display.AddKeys(keys);
  return RunMenuScript({});
}

bool MenuGame::RunMenuScript(const Inputs& inputs) {
  AddInputs(display, inputs);
  try {
    RunMainMenu(game);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

int MenuGame::Ink(int row, int column, int colour) const {
  const int x = (column - 1) * 8;
  const int y = (row - 1) * 16;
  return CountColour(screen, x, y, x + 7, y + 15, colour);
}

int MenuGame::PointerRow(int column) const {
  int found = 0;
  for (int row = 3; row <= 8; ++row) {
    // The glyph's own pixel rows: the game menu's frame runs along the foot of row 8's cells.
    const int x = (column - 1) * 8;
    const int y = (row - 1) * 16;
    if (CountColour(screen, x, y, x + 7, y + 13, 11) == 0) continue;
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

bool MenuGame::ShowsText(int row, int column, const std::string& text, int colour) const {
  return ::ShowsText(screen, row, column, text, colour);
}

bool MenuGame::SquareShowsCell(int row, int col) const {
  return SquareShows(screen, row, col, SquareImageFor(game, game.BoardGrid(row, col)));
}

int DifferingPixels(const Frame& a, const Frame& b, PixelRect skip) {
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
      count += !skip.Contains(x, y) && a[i] != b[i];
    }
  return count;
}

int DifferingPixels(const ScreenServices& a, const ScreenServices& b, PixelRect skip) {
  return DifferingPixels(a.Pixels(), b.Pixels(), skip);
}

int OutlinePixels(const ScreenServices& screen, int row, int col, int colour) {
  const int x = SquareX(col);
  const int y = SquareY(row);
  return CountColour(screen, x, y, x + 60, y, colour) +
         CountColour(screen, x, y + 57, x + 60, y + 57, colour) +
         CountColour(screen, x, y + 1, x, y + 56, colour) +
         CountColour(screen, x + 60, y + 1, x + 60, y + 56, colour);
}
