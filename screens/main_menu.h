// The game menu and the options menu over the top-left corner of the board.
#pragma once

#include "core/game_state.h"

void RunMainMenu(Game& game);
void DrawGameMenu(Game& game);
void DrawOptionsMenu(Game& game);
void ActivateMenuItem(Game& game);
void ResumeGame(Game& game);
void StartNewGame(Game& game);
