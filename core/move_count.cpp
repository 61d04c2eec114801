/*
 * Walks the tree of moves depth first, playing each move on the game's own board and putting the
 * board back from a saved copy. CountSequences lists the moves and plays them; after a capture
 * CountCaptureContinuations keeps the same side moving until no jump is left, then passes the turn
 * and hands depth - 1 back.
 */
#include "core/move_count.h"

#include <algorithm>
#include <utility>

#include "core/move_rules.h"

namespace {

std::uint64_t CountSequences(Game& game, int depth);

void PassTurn(Game& game) { std::swap(game.SideToMove, game.SideWaiting); }

// The moves of a list, kept apart from the game's lists, which the deeper counts overwrite.
struct HeldMoves {
  // Packs the moves from index 0, whereas the game's own lists start at 1.
  explicit HeldMoves(std::span<const MoveEntry> moves) : count(moves.size()) {
    std::copy(moves.begin(), moves.end(), entries.begin());
  }
  std::span<const MoveEntry> Moves() const { return std::span<const MoveEntry>(entries).first(count); }
  MoveList entries{};
  std::size_t count;
};

// The piece on (row, col) has just jumped: it jumps on while it can, each path its own move.
std::uint64_t CountCaptureContinuations(Game& game, int row, int col, int depth) {
  ClearMoveList(game.JumpList);
  game.JumpListNext = 1;
  FindJumpsFrom(game, row, col);
  if (!CapturesListed(game)) {
    PassTurn(game);
    const std::uint64_t count = CountSequences(game, depth - 1);
    PassTurn(game);
    return count;
  }
  const HeldMoves jumps(ListedMoves(game.JumpList, game.JumpListNext));
  std::uint64_t count = 0;
  for (const MoveEntry& jump : jumps.Moves()) {
    const CellGrid before = game.BoardGrid;
    MovePieceOnBoard(game, jump, true);
    // The depth stays the same, since a further jump belongs to the same move.
    count += CountCaptureContinuations(game, jump.toRow, jump.toCol, depth);
    game.BoardGrid = before;
  }
  return count;
}

std::uint64_t CountSequences(Game& game, int depth) {
  // A finished sequence counts as one; a side that cannot move earlier adds 0, as its loop has
  // nothing to run over.
  if (depth == 0) return 1;
  ListCandidateMoves(game);
  const bool capturing = CapturesListed(game);
  const HeldMoves moves(ActiveMoves(game));
  std::uint64_t count = 0;
  for (const MoveEntry& move : moves.Moves()) {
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

}  // namespace

std::uint64_t CountMoveSequences(Game& game, int depth) { return CountSequences(game, depth); }
