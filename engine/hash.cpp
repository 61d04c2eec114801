#include "engine/hash.h"

#include <array>
#include <bit>
#include <random>

namespace engine {
namespace {

struct ZobristKeys {
  // [piece kind][bit]: blue man, red man, blue king, red king.
  std::array<std::array<std::uint64_t, 64>, 4> piece{};
  std::uint64_t redToMove = 0;
  ZobristKeys() {
    // A fixed seed: the same keys in every run, so searches repeat exactly.
    std::mt19937_64 random(0x5eed5eedULL);
    for (auto& kind : piece)
      for (auto& key : kind) key = random();
    redToMove = random();
  }
};

const ZobristKeys& Keys() {
  static const ZobristKeys keys;
  return keys;
}

}  // namespace

std::uint64_t PieceKey(Colour side, bool king, Bits bit) {
  const std::size_t kind = (king ? 2u : 0u) + (side == Blue ? 0u : 1u);
  return Keys().piece[kind][static_cast<std::size_t>(std::countr_zero(bit))];
}

std::uint64_t RedToMoveKey() { return Keys().redToMove; }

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
