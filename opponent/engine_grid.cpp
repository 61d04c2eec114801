/*
 * Both directions walk the engine's square indices and let GridOf find the cell, so grid cells
 * outside those squares are neither read nor written.
 */
#include "opponent/engine_grid.h"

engine::Position PositionFromGrid(const CellGrid& grid, int side) {
  engine::Position position;
  for (int square = 0; square < engine::kSquareCount; ++square) {
    const engine::GridSquare at = engine::GridOf(square);
    const engine::Bits bit = engine::SquareBit(square);
    switch (grid(at.row, at.col)) {
      // A king falls through to its colour, so it sets two bits: a blue king is in both kings and
      // blue.
      case BlueKing: position.kings |= bit; [[fallthrough]];
      case BlueMan: position.blue |= bit; break;
      case RedKing: position.kings |= bit; [[fallthrough]];
      case RedMan: position.red |= bit; break;
      default: break;
    }
  }
  position.side = EngineColourOf(side);
  // Rehash comes last, once the pieces and side are filled in.
  engine::Rehash(position);
  return position;
}

void WritePositionToGrid(const engine::Position& position, CellGrid& grid) {
  for (int square = 0; square < engine::kSquareCount; ++square) {
    const engine::GridSquare at = engine::GridOf(square);
    const engine::Bits bit = engine::SquareBit(square);
    const bool king = (position.kings & bit) != 0;
    // Starting from empty clears any piece the grid held before.
    int code = EmptySquare;
    if (position.blue & bit) code = king ? BlueKing : BlueMan;
    if (position.red & bit) code = king ? RedKing : RedMan;
    grid(at.row, at.col) = code;
  }
}
