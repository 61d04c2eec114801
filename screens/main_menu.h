// The game menu and the options menu over the top-left corner of the board.
#pragma once

#include <string>

#include "core/game_state.h"

// The left edge of each menu's saved block; both blocks run from y = 12 to y = 125.
constexpr int kGameMenuLeft = 12;
constexpr int kOptionsMenuLeft = 132;
// Text places of the options menu that its items rewrite in place.
constexpr int kOptionsItemColumn = 19;
constexpr int kPaletteItemRow = 5;
constexpr int kOpponentNameRow = 7;
constexpr int kOpponentNameColumn = 21;

void RunMainMenu(Game& game);
void DrawGameMenu(Game& game);
void DrawOptionsMenu(Game& game);
void ActivateMenuItem(Game& game);
void ResumeGame(Game& game);
void StartNewGame(Game& game);

// The key wait of the menus, choosers and boxes: one colour-cycling step before every poll while
// cycling is on, plain polling otherwise. Gives the key that came.
std::string WaitForMenuKey(Game& game);
// Prints `text` with PrintLine at text row `row`, column `column`, in the current text colour.
void PrintAt(Game& game, int row, int column, const std::string& text);
// Takes the menu box whose block starts at `left` off the screen and releases MenuBackdrop.
void RemoveMenuBox(Game& game, int left);
