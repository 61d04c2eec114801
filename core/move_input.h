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
// Redraws the square of the picked-up piece (SelectedX, SelectedY) without its selection frame.
void ClearSelectionFrame(Game& game);
