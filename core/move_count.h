// Counting the move sequences from a position with the game's own move finders and board updates,
// for comparison with the published counts of this kind of checkers. A multiple capture is one
// move; different jump paths are different moves.
#pragma once

#include <cstdint>

#include "core/game_state.h"

// The number of move sequences of `depth` moves from the position on the board, SideToMove first.
// Leaves the board and the sides as they were; the move lists are left stale.
std::uint64_t CountMoveSequences(Game& game, int depth);
