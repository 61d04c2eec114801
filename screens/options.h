// The four items of the options menu.
#pragma once

#include "core/game_state.h"

// Text places of the options menu that its items rewrite in place.
constexpr int kOptionsItemColumn = 19;
constexpr int kPaletteItemRow = 5;
constexpr int kOpponentNameRow = 7;
constexpr int kOpponentNameColumn = 21;

void ChooseBoardDesign(Game& game);
void ChooseColorScheme(Game& game);
void TogglePaletteCycling(Game& game);
void NextOpponentType(Game& game);
