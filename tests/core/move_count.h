// Counting the move sequences from a position with the game's own move finders and board updates,
// for comparison with the published counts of this kind of checkers. A multiple capture is one
// move; different jump paths are different moves.
#pragma once

#include <cstdint>
#include <utility>

#include "core/game_state.h"
#include "core/move_rules.h"

namespace move_count_detail {

inline std::uint64_t CountSequences(Game& game, int depth);

inline void PassTurn(Game& game) { std::swap(game.SideToMove, game.SideWaiting); }

// The piece on (row, col) has just jumped: it jumps on while it can, each path its own move.
inline std::uint64_t CountCaptureContinuations(Game& game, int row, int col, int depth) {
  ClearMoveList(game.JumpList);
  game.JumpListNext = 1;
  FindJumpsFrom(game, row, col);
  if (game.JumpListNext == 1) {
    PassTurn(game);
    const std::uint64_t count = CountSequences(game, depth - 1);
    PassTurn(game);
    return count;
  }
  const MoveList jumps = game.JumpList;
  const int jumpCount = game.JumpListNext - 1;
  std::uint64_t count = 0;
  for (int i = 1; i <= jumpCount; ++i) {
    const MoveEntry& jump = jumps[static_cast<std::size_t>(i)];
    const CellGrid before = game.BoardGrid;
    MovePieceOnBoard(game, jump, true);
    count += CountCaptureContinuations(game, jump.toRow, jump.toCol, depth);
    game.BoardGrid = before;
  }
  return count;
}

inline std::uint64_t CountSequences(Game& game, int depth) {
  if (depth == 0) return 1;
  ListCandidateMoves(game);
  const bool capturing = game.JumpListNext > 1;
  const MoveList moves = capturing ? game.JumpList : game.SimpleMoveList;
  const int moveCount = capturing ? game.JumpListNext - 1 : game.SimpleMoveNext - 1;
  std::uint64_t count = 0;
  for (int i = 1; i <= moveCount; ++i) {
    const MoveEntry& move = moves[static_cast<std::size_t>(i)];
    const CellGrid before = game.BoardGrid;
    MovePieceOnBoard(game, move, capturing);
    if (capturing) {
      count += CountCaptureContinuations(game, move.toRow, move.toCol, depth);
    } else {
      PassTurn(game);
      count += CountSequences(game, depth - 1);
      PassTurn(game);
    }
    game.BoardGrid = before;
  }
  return count;
}

}  // namespace move_count_detail

// The number of move sequences of `depth` moves from the position on the board, SideToMove first.
// Leaves the board and the sides as they were; the move lists are left stale.
inline std::uint64_t CountMoveSequences(Game& game, int depth) {
  return move_count_detail::CountSequences(game, depth);
}

// The starting position: red men on rows 1 to 3, blue men on rows 6 to 8, blue to move.
inline void SetStartingPosition(Game& game) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      game.BoardGrid(row, col) = row <= 3 ? RedMan : row >= 6 ? BlueMan : EmptySquare;
    }
  }
  game.SideToMove = BlueSide;
  game.SideWaiting = RedSide;
}
