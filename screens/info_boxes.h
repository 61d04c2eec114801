// The "How To Play" and "About" boxes.
#pragma once

#include "core/game_state.h"

void ShowHowToPlay(Game& game);
void ShowAbout(Game& game);
