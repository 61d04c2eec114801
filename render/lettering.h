// The large lettering of the title and closing screens.
#pragma once

#include "core/game_state.h"

void DrawWordMark(Game& game, double p, double q);
void DrawBannerLetters(Game& game, double x, double y, int colour, int style);
