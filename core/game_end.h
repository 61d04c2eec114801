// The end of a game: the winner box.
#pragma once

#include "core/game_state.h"

void AnnounceWinner(Game& game);
