// The engine's own compact board: bitboards over the 32 playable squares, the move generator and
// perft, and the squares' place on the 8 x 8 board.
//
// Squares are numbered as in checkers notation, with blue (the side that moves first) on 1 to 12:
// the game's square in row r, column c is number 4 (8 - r) + ceil(c / 2). In the bitboards square
// n sits on bit (n - 1) + (n - 1) / 8: one unused bit after every eight squares makes every diagonal
// step a shift by 4 or 5, towards the higher numbers for blue's forward direction.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

using Bits = std::uint64_t;

enum Colour { Blue = 0, Red = 1 };
constexpr Colour Opponent(Colour side) { return side == Blue ? Red : Blue; }

constexpr int kSquareCount = 32;
// A capture removes one piece a jump, so no move has more than twelve landing squares.
constexpr int kMaxPath = 12;

// Square index 0..31 (number - 1) and its bit.
constexpr int BitIndex(int square) { return square + square / 8; }
constexpr Bits SquareBit(int square) { return Bits{1} << BitIndex(square); }

constexpr Bits MakeBoardMask() {
  Bits mask = 0;
  for (int square = 0; square < kSquareCount; ++square) mask |= SquareBit(square);
  return mask;
}
constexpr Bits kBoardMask = MakeBoardMask();

// The rows of the game, 1 (top, red's home) to 8 (bottom, blue's home), as bitboards.
constexpr Bits RowMask(int row) {
  Bits mask = 0;
  const int fromBottom = 8 - row;
  for (int p = 0; p < 4; ++p) mask |= SquareBit(4 * fromBottom + p);
  return mask;
}
// A blue man is crowned on row 1, a red man on row 8.
constexpr Bits CrowningRow(Colour side) { return side == Blue ? RowMask(1) : RowMask(8); }

// The square index (0..31) of the one set bit.
int IndexOfBit(Bits bit);

// The row and column of a square index on the 8 x 8 board (row 1 at the top, red's home), and
// back: the index of a row and column (0..31, or -1 for a light square or one off the board).
struct GridSquare {
  int row = 0;
  int col = 0;
};
GridSquare GridOf(int square);
int SquareIndexAt(int row, int col);

struct Position {
  Bits blue = 0;
  Bits red = 0;
  Bits kings = 0;
  Colour side = Blue;
  std::uint64_t hash = 0;

  Bits Own() const { return side == Blue ? blue : red; }
  Bits Other() const { return side == Blue ? red : blue; }
  Bits Empty() const { return kBoardMask & ~(blue | red); }
  friend bool operator==(const Position& a, const Position& b) {
    return a.blue == b.blue && a.red == b.red && a.kings == b.kings && a.side == b.side;
  }
};

// The starting position: blue men on 1 to 12, red men on 21 to 32, blue to move.
Position StartPosition();
// Sets `hash` from the pieces and the side to move (engine/hash.h keeps the keys).
void Rehash(Position& position);

struct Move {
  Bits from = 0;
  Bits to = 0;
  Bits captured = 0;
  bool crowns = false;
  std::uint8_t length = 0;                    // landing squares
  std::array<std::uint8_t, kMaxPath> path{};  // square indices of the landings, in order
  std::uint8_t origin = 0;                    // square index of `from`

  bool IsCapture() const { return captured != 0; }
  friend bool operator==(const Move& a, const Move& b) {
    return a.origin == b.origin && a.length == b.length && a.path == b.path;
  }
};

using MoveVector = std::vector<Move>;

// Every legal move of the side to move (only captures when there is one; every jump path its own
// move). Appends to `moves` after clearing it.
void GenerateMoves(const Position& position, MoveVector& moves);
// Only the captures (empty when there is none).
void GenerateCaptures(const Position& position, MoveVector& moves);
// Whether the side to move has a capture (and so must capture), without listing any.
bool HasCapture(const Position& position);
// The number of legal moves, without listing them.
std::uint64_t CountMoves(const Position& position);
// The simple moves each side could make if it were to move (for mobility).
int SimpleMoveCount(const Position& position, Colour side);

Position ApplyMove(const Position& position, const Move& move);

// Whether a position before `move` can come again after it: only a king's step can be undone. A
// man's step and every capture change the board for good, so repetitions are looked for only back
// to the last of them.
inline bool IsReversible(const Position& position, const Move& move) {
  return !move.IsCapture() && (position.kings & move.from) != 0;
}

// Leaf positions `depth` moves deep.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace engine
