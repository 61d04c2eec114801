// The four items of the options menu.
#pragma once

#include "core/game_state.h"

void ChooseBoardDesign(Game& game);
void ChooseColorScheme(Game& game);
void TogglePaletteCycling(Game& game);
void NextOpponentType(Game& game);
