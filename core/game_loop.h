// Start-up and the endless turn loop.
#pragma once

#include "core/game_state.h"

// Start-up in its fifteen steps, ending in GameLoop; never returns (the menu's Quit ends the
// program by throwing ProgramEnded).
[[noreturn]] void RunGame(Game& game);
[[noreturn]] void GameLoop(Game& game);
// Lists the captures, else the simple moves, of SideToMove; announces the winner when there are none.
void ScanForMoves(Game& game);
