// The hint: the move Master would play for the player to move, shown with the cursor.
#pragma once

#include "core/game_state.h"

// At a human pass, asks Master for the move it would play for the side to move (thinking at most
// a second, the window alive). At a pick-up, the piece of that move is picked up as Space would
// pick it up, and the landing square of its first step or jump is kept for the cursor (FollowHint
// puts it there). In the middle of a multiple capture the piece stays in hand and the cursor goes
// at once to the landing square of Master's next jump. Nothing happens when there is no listed
// move, nor with a piece in hand outside a capture.
void AskForHint(Game& game);
