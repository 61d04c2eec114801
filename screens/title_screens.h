// The title screen that opens the program and the closing screen that ends it.
#pragma once

#include "core/game_state.h"

void ShowTitleScreen(Game& game);
void FadeOutTitle(Game& game);
[[noreturn]] void ShowClosingScreen(Game& game);
