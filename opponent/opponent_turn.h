// The computer's turn for the red side.
#pragma once

#include "core/game_state.h"

void PlayComputerTurn(Game& game);
