// The engine's word on a move the game played under a rule set: the board after the legal move
// that visits the same squares.
#pragma once

#include <vector>

#include "core/game_state.h"
#include "engine/board.h"

// The board after the legal move of `start` under `rules` whose squares (engine indices: origin,
// then each landing) are `squares`; the test fails when there is none.
CellGrid EngineBoardAfter(const engine::Position& start, const engine::Rules& rules,
                          const std::vector<int>& squares);
// Every playable cell of `shown` equals the one of `expected`.
void ExpectSameBoard(const CellGrid& shown, const CellGrid& expected);
