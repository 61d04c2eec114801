// The move lists of the side to move as the rules, the input and the opponents read them, whichever
// rules filled them.
#pragma once

#include <algorithm>
#include <span>

#include "core/game_state.h"

// The filled entries 1 .. next - 1 of a move list.
inline std::span<const MoveEntry> ListedMoves(const MoveList& list, int next) {
  return std::span<const MoveEntry>(list).subspan(1, static_cast<std::size_t>(next - 1));
}
// Captures are compulsory: when there are any, the simple moves were never listed.
inline bool CapturesListed(const Game& game) { return game.JumpListNext > 1; }
// The moves the side to move chooses from: its captures if it has any, otherwise its simple moves.
// Empty when it cannot move.
inline std::span<const MoveEntry> ActiveMoves(const Game& game) {
  return CapturesListed(game) ? ListedMoves(game.JumpList, game.JumpListNext)
                              : ListedMoves(game.SimpleMoveList, game.SimpleMoveNext);
}
inline bool IsListed(std::span<const MoveEntry> moves, const MoveEntry& move) {
  return std::find(moves.begin(), moves.end(), move) != moves.end();
}
