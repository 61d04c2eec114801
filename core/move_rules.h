// The rules: listing the legal moves of the side to move, and carrying a move out.
#pragma once

#include "core/game_state.h"
#include "core/move_lists.h"

// The cell code of playable square on `row` at the start of a game: red men on rows 1 to 3, blue
// men on rows 6 to 8.
constexpr int StartingCellCode(int row) { return row <= 3 ? RedMan : row >= 6 ? BlueMan : EmptySquare; }
// The starting position on the board, blue to move. Draws nothing.
void SetStartingPosition(Game& game);

// Appends to JumpList the captures of the piece on (row, col) if it belongs to SideToMove.
void FindJumpsFrom(Game& game, int row, int col);
// Rebuilds SimpleMoveList for SideToMove (the caller has cleared it).
void FindSimpleMoves(Game& game);
// Carries out the move from the selected square to the cursor square, or the put-back (under another
// rule set, one leg of the turn's move: core/rule_set_play.h).
void ExecuteMove(Game& game);
// Redraws the square of the picked-up piece (SelectedX, SelectedY) without its selection frame, as
// a put-back leaves it.
void ClearSelectionFrame(Game& game);

// The lists of a turn's start: both cleared, the captures of SideToMove square by square (rows 1 to
// 8, columns 1 to 8 within a row), and its simple moves only when it has no capture. Under another
// rule set, the first legs of the engine's legal moves (core/rule_set_play.h).
void ListCandidateMoves(Game& game);
// After a capture leg, JumpList holds only the jumps the piece on the cursor square may go on with.
void ListContinuedCaptures(Game& game);
// The cells that a listed move changes: the piece leaves its square, a captured piece is removed,
// and a man that reaches the far row is crowned. Draws nothing.
void MovePieceOnBoard(Game& game, const MoveEntry& move, bool capture);
// Puts `move` into the selection and cursor fields that ExecuteMove reads: the piece picked up on
// the move's origin, the cursor on its destination.
void SelectMove(Game& game, const MoveEntry& move);
