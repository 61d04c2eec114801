#include "tests/support/engine_moves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "opponent/engine_grid.h"

CellGrid EngineBoardAfter(const engine::Position& start, const engine::Rules& rules,
                          const std::vector<int>& squares) {
  engine::MoveVector moves;
  engine::GenerateMoves(start, moves, rules);
  CellGrid after;
  for (const engine::Move& move : moves) {
    if (squares.empty() || move.origin != squares.front() || move.length + 1u != squares.size()) continue;
    if (!std::equal(squares.begin() + 1, squares.end(), move.path.begin())) continue;
    WritePositionToGrid(engine::ApplyMove(start, move), after);
    return after;
  }
  ADD_FAILURE() << "no legal move under " << rules.name << " visits those squares";
  return after;
}

void ExpectSameBoard(const CellGrid& shown, const CellGrid& expected) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      EXPECT_EQ(shown(row, col), expected(row, col)) << row << "," << col;
    }
  }
}
