#include "engine/hash.h"

#include <random>

namespace engine {
namespace {

ZobristKeys DrawKeys() {
  ZobristKeys keys;
  std::mt19937_64 random(0x5eed5eedULL);
  for (auto& kind : keys.piece)
    for (auto& key : kind) key = random();
  keys.redToMove = random();
  return keys;
}

}  // namespace

const ZobristKeys kZobristKeys = DrawKeys();

std::uint64_t HashFromScratch(const Position& position) {
  std::uint64_t hash = position.side == Red ? RedToMoveKey() : 0;
  for (Bits pieces = position.blue | position.red; pieces; pieces &= pieces - 1) {
    const Bits bit = pieces & -pieces;
    hash ^= PieceKey((position.blue & bit) ? Blue : Red, (position.kings & bit) != 0, bit);
  }
  return hash;
}

void Rehash(Position& position) { position.hash = HashFromScratch(position); }

}  // namespace engine
