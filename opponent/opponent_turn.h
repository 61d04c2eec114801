// The computer's turn, for whichever side it plays.
#pragma once

#include "core/game_state.h"

void PlayComputerTurn(Game& game);

// The cell code with red and blue exchanged (a red man becomes a blue man, and so on).
int ExchangedColours(int code);
