// The human player's blinking cursor, pick-up and set-down.
#pragma once

#include <string>

#include "core/game_state.h"

void DrawCursorBox(Game& game);
// `key` is the caller's LastKey and may be rewritten (Enter becomes a space).
void HandleMoveKey(Game& game, std::string& key, int pass);
void RecordSelection(Game& game);
// Draws the selection frame on the picked-up piece (SelectedX, SelectedY) in the bright colour of
// SideToMove.
void DrawSelectionFrame(Game& game);
// The key that a mouse event stands for at a human pass. A left click on a playable square moves
// the cursor there first, exactly as the arrow keys move it, and then stands for Space; a right
// click stands for Esc. Anything else (light squares, the frame, the side panels, moves, the wheel)
// stands for no key.
std::string KeyForPlayMouse(Game& game, const MouseEvent& event);
// At a human pick-up: asks Master for the move it would play for the side to move (thinking at
// most a second, the window alive) and picks its piece up as Space would, keeping the landing
// square of its first step or jump for the cursor. Nothing happens when there is no listed move.
void AskForHint(Game& game);
// After the pick-up: the cursor goes to the hinted square, drawn as the arrow keys draw it.
void FollowHint(Game& game);
// Redraws the square of the picked-up piece (SelectedX, SelectedY) without its selection frame.
void ClearSelectionFrame(Game& game);
