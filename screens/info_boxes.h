// The "How To Play" and "About" boxes, and the pop-up box they share with the choosers.
#pragma once

#include "core/game_state.h"

void ShowHowToPlay(Game& game);
void ShowAbout(Game& game);

// The pop-up box in the middle of the board: its block saved in PopupBackdrop, the viewport set to
// it, cleared to colour 0 and framed in colour 11 along the board's grid lines.
void OpenPopupBox(Game& game);
// Puts the block under the pop-up box back and releases PopupBackdrop.
void ClosePopupBox(Game& game);
