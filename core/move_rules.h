// The rules: listing the legal moves of the side to move, and carrying a move out.
#pragma once

#include "core/game_state.h"

// Appends to JumpList the captures of the piece on (row, col) if it belongs to SideToMove.
void FindJumpsFrom(Game& game, int row, int col);
// Rebuilds SimpleMoveList for SideToMove (the caller has cleared it).
void FindSimpleMoves(Game& game);
// Carries out the move from the selected square to the cursor square, or the put-back.
void ExecuteMove(Game& game);

// The lists of a turn's start: both cleared, the captures of SideToMove square by square (rows 1 to
// 8, columns 1 to 8 within a row), and its simple moves only when it has no capture.
void ListCandidateMoves(Game& game);
// The cells that a listed move changes: the piece leaves its square, a captured piece is removed,
// and a man that reaches the far row is crowned. Draws nothing.
void MovePieceOnBoard(Game& game, const MoveEntry& move, bool capture);
// Puts `move` into the selection and cursor fields that ExecuteMove reads: the piece picked up on
// the move's origin, the cursor on its destination.
void SelectMove(Game& game, const MoveEntry& move);
