// Moves under a rule set other than the game's own: the engine lists the turn's legal moves from
// its start, the game's lists hold them one leg at a time, and each leg is carried out on the
// board and the screen. Where the rule set takes pieces off only when the capture is over, each
// piece taken stays on the board, marked, until then.
#pragma once

#include <vector>

#include "core/game_state.h"

// The lists of a turn's start under game.Rules: the engine's legal moves of SideToMove from the
// position on the board, their first legs listed once each (captures in JumpList, steps in
// SimpleMoveList), ordered by the origin's row and column, then the destination's.
void ListRuleSetMoves(Game& game);
// After a capture leg: JumpList holds the next legs of the turn's moves that agree with the legs
// played so far, from the landing square; empty once the capture has ended.
void ListRuleSetContinuation(Game& game);
// Before the turn's first leg: TurnPosition and TurnMoves taken afresh from the board, whoever
// listed the legs (a new game lists its first steps by itself). Nothing changes once a leg is played.
void TakeTurnMoves(Game& game);
// The turn's moves that agree with the legs played so far (all of them before the first leg).
std::vector<engine::Move> AgreeingMoves(const Game& game);
// Carries out the listed leg from the selected square to the cursor square: the piece moves, the
// piece jumped is taken (marked, or off at once where the rules say so), a man crowned on the way
// goes on as a king where the rules say so. When the move is complete, the board becomes the
// engine's position after it: the pieces taken come off and a man that ends on the far row is
// crowned.
void ExecuteRuleSetLeg(Game& game);
// Draws the mark of every piece taken in the capture going on (after a box or a board design
// drew the squares afresh).
void DrawTakenMarks(Game& game);
// Forgets the capture going on: the pieces taken are drawn unmarked, as their cells show them.
void ForgetCaptureInProgress(Game& game);
