// The hint: the move Master would play for the player to move, shown with the cursor.
#pragma once

#include "core/game_state.h"

// At a human pick-up: asks Master for the move it would play for the side to move (thinking at
// most a second, the window alive) and picks its piece up as Space would, keeping the landing
// square of its first step or jump for the cursor (FollowHint puts it there). Nothing happens when
// there is no listed move.
void AskForHint(Game& game);
