#include "engine/board.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/hash.h"

namespace engine {
namespace {

// Blue's forward steps raise the bit number by 4 or 5, red's lower it; kings go both ways.
constexpr std::array<int, 4> kDirections = {4, 5, -4, -5};

constexpr Bits Shift(Bits bits, int by) { return by > 0 ? bits << by : bits >> -by; }

// Directions 0 and 1 are blue's forward ones, 2 and 3 red's.
constexpr int FirstDirection(Colour side, bool king) { return king ? 0 : (side == Blue ? 0 : 2); }
constexpr int LastDirection(Colour side, bool king) { return king ? 4 : (side == Blue ? 2 : 4); }

// Walks every jump path of the piece that stands on `at` (it has left its origin already).
// `others` are the opposing pieces still on the board, `empty` the free squares.
template <typename Emit>
void WalkJumps(Colour side, bool king, Bits at, Bits others, Bits empty, Move& move, Emit& emit) {
  bool jumped = false;
  for (int d = FirstDirection(side, king); d < LastDirection(side, king); ++d) {
    const Bits over = Shift(at, kDirections[static_cast<std::size_t>(d)]);
    if (!(over & others)) continue;
    const Bits landing = Shift(at, 2 * kDirections[static_cast<std::size_t>(d)]);
    if (!(landing & empty)) continue;
    jumped = true;
    const Bits savedCaptured = move.captured;
    const bool savedCrowns = move.crowns;
    move.captured |= over;
    move.path[move.length++] = static_cast<std::uint8_t>(IndexOfBit(landing));
    // A man crowned by a jump goes on capturing as a king; the jumped piece leaves at once.
    const bool crowned = !king && (landing & CrowningRow(side));
    if (crowned) move.crowns = true;
    // The square it jumps from is free again behind it, so a ring may bring it back there.
    WalkJumps(side, king || crowned, landing, others & ~over, (empty | over | at) & ~landing, move, emit);
    --move.length;
    move.captured = savedCaptured;
    move.crowns = savedCrowns;
  }
  if (!jumped && move.length > 0) {
    move.to = at;
    emit(move);
  }
}

template <typename Emit>
void ForEachCapture(const Position& position, Emit& emit) {
  const Colour side = position.side;
  const Bits own = position.Own();
  const Bits others = position.Other();
  const Bits empty = position.Empty();
  for (Bits pieces = own; pieces; pieces &= pieces - 1) {
    const Bits from = pieces & -pieces;
    Move move;
    move.from = from;
    move.origin = static_cast<std::uint8_t>(IndexOfBit(from));
    WalkJumps(side, (position.kings & from) != 0, from, others, empty | from, move, emit);
  }
}

// Calls step(by, movers) for each of the four diagonal directions, `by` the shift of a step that
// way and `movers` the pieces of `side` that step that way: all of them forward, only the kings
// backward. A step that returns true ends the walk (there is no need to look further); true then.
template <typename Step>
bool ForEachDirection(Colour side, Bits own, Bits kings, Step step) {
  for (int d = 0; d < 4; ++d) {
    const bool forward = side == Blue ? d < 2 : d >= 2;
    if (step(kDirections[static_cast<std::size_t>(d)], forward ? own : kings)) return true;
  }
  return false;
}

}  // namespace

int IndexOfBit(Bits bit) {
  const int b = std::countr_zero(bit);
  return b - b / 9;
}

GridSquare GridOf(int square) {
  const int fromBottom = square / 4;
  const int p = square % 4;
  return {8 - fromBottom, fromBottom % 2 == 1 ? 2 * p + 1 : 2 * p + 2};
}

int SquareIndexAt(int row, int col) {
  if (row < 1 || row > 8 || col < 1 || col > 8 || (row + col) % 2 != 0) return -1;
  return 4 * (8 - row) + (col + 1) / 2 - 1;
}

Position StartPosition() {
  Position position;
  for (int square = 0; square < 12; ++square) position.blue |= SquareBit(square);
  for (int square = 20; square < 32; ++square) position.red |= SquareBit(square);
  Rehash(position);
  return position;
}

bool HasCapture(const Position& position) {
  // A quick test before walking paths: some piece with an opposing piece next to it and an empty
  // square beyond, in a direction it may move.
  const Bits others = position.Other();
  const Bits empty = position.Empty();
  return ForEachDirection(
      position.side, position.Own(), position.Own() & position.kings,
      [&](int by, Bits movers) { return (Shift(Shift(movers, by) & others, by) & empty) != 0; });
}

void GenerateCaptures(const Position& position, MoveVector& moves) {
  moves.clear();
  if (!HasCapture(position)) return;
  auto emit = [&](const Move& move) { moves.push_back(move); };
  ForEachCapture(position, emit);
}

void GenerateMoves(const Position& position, MoveVector& moves) {
  GenerateCaptures(position, moves);
  if (!moves.empty()) return;
  const Colour side = position.side;
  const Bits kings = position.Own() & position.kings;
  const Bits empty = position.Empty();
  ForEachDirection(side, position.Own(), kings, [&](int by, Bits movers) {
    for (Bits targets = Shift(movers, by) & empty; targets; targets &= targets - 1) {
      const Bits to = targets & -targets;
      const Bits from = Shift(to, -by);
      Move move;
      move.from = from;
      move.to = to;
      move.origin = static_cast<std::uint8_t>(IndexOfBit(from));
      move.length = 1;
      move.path[0] = static_cast<std::uint8_t>(IndexOfBit(to));
      move.crowns = !(kings & from) && (to & CrowningRow(side));
      moves.push_back(move);
    }
    return false;
  });
}

int SimpleMoveCount(const Position& position, Colour side) {
  const Bits own = side == Blue ? position.blue : position.red;
  const Bits empty = position.Empty();
  int count = 0;
  ForEachDirection(side, own, own & position.kings, [&](int by, Bits movers) {
    count += std::popcount(Shift(movers, by) & empty);
    return false;
  });
  return count;
}

std::uint64_t CountMoves(const Position& position) {
  if (HasCapture(position)) {
    std::uint64_t count = 0;
    auto emit = [&](const Move&) { ++count; };
    ForEachCapture(position, emit);
    return count;
  }
  return static_cast<std::uint64_t>(SimpleMoveCount(position, position.side));
}

Position ApplyMove(const Position& position, const Move& move) {
  Position next = position;
  const Colour side = position.side;
  const Colour other = Opponent(side);
  Bits& own = side == Blue ? next.blue : next.red;
  Bits& theirs = side == Blue ? next.red : next.blue;
  const bool wasKing = (position.kings & move.from) != 0;
  const bool isKing = wasKing || move.crowns;
  std::uint64_t hash = position.hash ^ RedToMoveKey();
  hash ^= PieceKey(side, wasKing, move.from);
  hash ^= PieceKey(side, isKing, move.to);
  for (Bits victims = move.captured; victims; victims &= victims - 1) {
    const Bits bit = victims & -victims;
    hash ^= PieceKey(other, (position.kings & bit) != 0, bit);
  }
  // A king may capture round a ring back onto its own square, so the origin is cleared first.
  own = (own & ~move.from) | move.to;
  next.kings &= ~move.from;
  if (isKing) next.kings |= move.to;
  theirs &= ~move.captured;
  next.kings &= ~move.captured;
  next.side = other;
  next.hash = hash;
  // The few keys changed must give what all the keys give; debug builds check every move.
  assert(next.hash == HashFromScratch(next));
  return next;
}

std::uint64_t Perft(const Position& position, int depth) {
  if (depth <= 0) return 1;
  if (depth == 1) return CountMoves(position);
  MoveVector moves;
  moves.reserve(32);
  GenerateMoves(position, moves);
  std::uint64_t count = 0;
  for (const Move& move : moves) count += Perft(ApplyMove(position, move), depth - 1);
  return count;
}

}  // namespace engine
