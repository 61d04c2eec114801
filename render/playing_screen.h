// The playing screen: board, side panels, crown emblems and frame bands.
#pragma once

#include "core/game_state.h"

void DrawPlayingScreen(Game& game);
void SetUpBoard(Game& game);
void DrawFrameBands(Game& game, int x1, int y1, int x2, int y2);
void DrawCrownEmblem(Game& game, int x, int y, int colour);
