// Between the game's BoardGrid and Master's compact board.
#pragma once

#include "core/game_state.h"
#include "engine/board.h"

// The pieces on BoardGrid, with `side` (RedSide or BlueSide) to move.
engine::Position PositionFromGrid(const CellGrid& grid, int side);
// Writes the position's pieces into the playable squares of `grid`; the margin and the light
// squares keep OffBoard.
void WritePositionToGrid(const engine::Position& position, CellGrid& grid);
// The game's side number of an engine colour, and back.
constexpr int GameSideOf(engine::Colour colour) { return colour == engine::Blue ? BlueSide : RedSide; }
constexpr engine::Colour EngineColourOf(int side) { return side == BlueSide ? engine::Blue : engine::Red; }
