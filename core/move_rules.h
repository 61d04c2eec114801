// The rules: listing the legal moves of the side to move, and carrying a move out.
#pragma once

#include "core/game_state.h"

// Appends to JumpList the captures of the piece on (row, col) if it belongs to SideToMove.
void FindJumpsFrom(Game& game, int row, int col);
// Rebuilds SimpleMoveList for SideToMove (the caller has cleared it).
void FindSimpleMoves(Game& game);
// Carries out the move from the selected square to the cursor square, or the put-back.
void ExecuteMove(Game& game);
