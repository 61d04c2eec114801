// The position's hash (Zobrist): one random key for every kind of piece on every square and one
// for red to move, combined by exclusive or, so that a move updates the hash with a few keys.
#pragma once

#include <cstdint>

#include "engine/board.h"

namespace engine {

// The key of a piece of `side` (a king or a man) on the square whose bit is `bit`.
std::uint64_t PieceKey(Colour side, bool king, Bits bit);
// The key that is in the hash while red is to move.
std::uint64_t RedToMoveKey();

// The hash computed afresh from the pieces and the side to move (what `hash` must always equal).
std::uint64_t HashFromScratch(const Position& position);

}  // namespace engine
