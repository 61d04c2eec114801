#include "opponent/engine_board.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <random>

namespace engine {
namespace {

// Blue's forward steps raise the bit number by 4 or 5, red's lower it; kings go both ways.
constexpr std::array<int, 4> kDirections = {4, 5, -4, -5};

constexpr Bits Shift(Bits bits, int by) { return by > 0 ? bits << by : bits >> -by; }

// Directions 0 and 1 are blue's forward ones, 2 and 3 red's.
constexpr int FirstDirection(Colour side, bool king) { return king ? 0 : (side == Blue ? 0 : 2); }
constexpr int LastDirection(Colour side, bool king) { return king ? 4 : (side == Blue ? 2 : 4); }

struct ZobristKeys {
  // [piece kind][bit]: blue man, red man, blue king, red king.
  std::array<std::array<std::uint64_t, 64>, 4> piece{};
  std::uint64_t redToMove = 0;
  ZobristKeys() {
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

int KindOf(Colour side, bool king) { return (king ? 2 : 0) + (side == Blue ? 0 : 1); }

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

// The pieces of `side` that could jump right now, as a quick test before walking paths.
bool AnyJump(const Position& position) {
  const Colour side = position.side;
  const Bits own = position.Own();
  const Bits others = position.Other();
  const Bits empty = position.Empty();
  const Bits kings = own & position.kings;
  for (int d = 0; d < 4; ++d) {
    const int by = kDirections[static_cast<std::size_t>(d)];
    const bool forward = side == Blue ? d < 2 : d >= 2;
    const Bits movers = forward ? own : kings;
    if (Shift(Shift(movers, by) & others, by) & empty) return true;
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

int SquareAt(int row, int col) {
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

void Rehash(Position& position) {
  const ZobristKeys& keys = Keys();
  std::uint64_t hash = position.side == Red ? keys.redToMove : 0;
  for (Bits pieces = position.blue | position.red; pieces; pieces &= pieces - 1) {
    const Bits bit = pieces & -pieces;
    const Colour side = (position.blue & bit) ? Blue : Red;
    hash ^= keys.piece[static_cast<std::size_t>(KindOf(side, (position.kings & bit) != 0))]
                      [static_cast<std::size_t>(std::countr_zero(bit))];
  }
  position.hash = hash;
}

void GenerateCaptures(const Position& position, MoveVector& moves) {
  moves.clear();
  if (!AnyJump(position)) return;
  auto emit = [&](const Move& move) { moves.push_back(move); };
  ForEachCapture(position, emit);
}

bool HasCapture(const Position& position) { return AnyJump(position); }

void GenerateMoves(const Position& position, MoveVector& moves) {
  GenerateCaptures(position, moves);
  if (!moves.empty()) return;
  const Colour side = position.side;
  const Bits own = position.Own();
  const Bits empty = position.Empty();
  const Bits kings = own & position.kings;
  for (int d = 0; d < 4; ++d) {
    const int by = kDirections[static_cast<std::size_t>(d)];
    const bool forward = side == Blue ? d < 2 : d >= 2;
    const Bits movers = forward ? own : kings;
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
  }
}

int SimpleMoveCount(const Position& position, Colour side) {
  const Bits own = side == Blue ? position.blue : position.red;
  const Bits empty = position.Empty();
  const Bits kings = own & position.kings;
  int count = 0;
  for (int d = 0; d < 4; ++d) {
    const int by = kDirections[static_cast<std::size_t>(d)];
    const bool forward = side == Blue ? d < 2 : d >= 2;
    count += std::popcount(Shift(forward ? own : kings, by) & empty);
  }
  return count;
}

std::uint64_t CountMoves(const Position& position) {
  if (AnyJump(position)) {
    std::uint64_t count = 0;
    auto emit = [&](const Move&) { ++count; };
    ForEachCapture(position, emit);
    return count;
  }
  return static_cast<std::uint64_t>(SimpleMoveCount(position, position.side));
}

Position ApplyMove(const Position& position, const Move& move) {
  const ZobristKeys& keys = Keys();
  Position next = position;
  const Colour side = position.side;
  const Colour other = Opponent(side);
  Bits& own = side == Blue ? next.blue : next.red;
  Bits& theirs = side == Blue ? next.red : next.blue;
  const bool wasKing = (position.kings & move.from) != 0;
  const bool isKing = wasKing || move.crowns;
  std::uint64_t hash = position.hash ^ keys.redToMove;
  hash ^= keys.piece[static_cast<std::size_t>(KindOf(side, wasKing))]
                    [static_cast<std::size_t>(std::countr_zero(move.from))];
  hash ^= keys.piece[static_cast<std::size_t>(KindOf(side, isKing))]
                    [static_cast<std::size_t>(std::countr_zero(move.to))];
  for (Bits victims = move.captured; victims; victims &= victims - 1) {
    const Bits bit = victims & -victims;
    hash ^= keys.piece[static_cast<std::size_t>(KindOf(other, (position.kings & bit) != 0))]
                      [static_cast<std::size_t>(std::countr_zero(bit))];
  }
  // A king may capture round a ring back onto its own square, so the origin is cleared first.
  own = (own & ~move.from) | move.to;
  next.kings &= ~move.from;
  if (isKing) next.kings |= move.to;
  theirs &= ~move.captured;
  next.kings &= ~move.captured;
  next.side = other;
  next.hash = hash;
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

std::string MoveText(const Move& move) {
  std::string text = std::to_string(move.origin + 1);
  const char separator = move.IsCapture() ? 'x' : '-';
  for (int i = 0; i < move.length; ++i) {
    text += separator;
    text += std::to_string(move.path[static_cast<std::size_t>(i)] + 1);
  }
  return text;
}

std::optional<Move> ParseMove(const Position& position, const std::string& text) {
  MoveVector moves;
  GenerateMoves(position, moves);
  for (const Move& move : moves) {
    if (MoveText(move) == text) return move;
  }
  // A capture may also be written with its first and last squares only, when that names one path.
  std::optional<Move> found;
  for (const Move& move : moves) {
    if (!move.IsCapture()) continue;
    const std::string shortText =
        std::to_string(move.origin + 1) + "x" + std::to_string(IndexOfBit(move.to) + 1);
    if (shortText != text) continue;
    if (found) return std::nullopt;
    found = move;
  }
  return found;
}

namespace {

// One side's part of a FEN: "W21,22,K23" without the colour letter. Squares may also be given as
// ranges "1-12", as some programs write them.
bool ParseSquares(const std::string& text, Bits& men, Bits& kings, Bits& seen, std::string& error) {
  if (text.empty()) return true;  // a side without pieces
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(',', at), text.size());
    std::string item = text.substr(at, end - at);
    at = end + 1;
    if (item.empty()) {
      error = "empty square in FEN";
      return false;
    }
    bool king = false;
    if (item[0] == 'K') {
      king = true;
      item.erase(0, 1);
    }
    int first = 0;
    int last = 0;
    const char* begin = item.data();
    const char* stop = item.data() + item.size();
    auto [p, ec] = std::from_chars(begin, stop, first);
    if (ec != std::errc{} || p == begin) {
      error = "not a square in FEN: '" + item.substr(0, 20) + "'";
      return false;
    }
    last = first;
    if (p != stop && *p == '-') {
      const char* rangeBegin = p + 1;
      auto [q, ec2] = std::from_chars(rangeBegin, stop, last);
      if (ec2 != std::errc{} || q == rangeBegin) {
        error = "bad square range in FEN: '" + item.substr(0, 20) + "'";
        return false;
      }
      p = q;
    }
    if (p != stop) {
      error = "not a square in FEN: '" + item.substr(0, 20) + "'";
      return false;
    }
    if (first < 1 || first > kSquareCount || last < 1 || last > kSquareCount || last < first) {
      error = "square outside 1 to 32 in FEN: " + item.substr(0, 20);
      return false;
    }
    for (int number = first; number <= last; ++number) {
      const Bits bit = SquareBit(number - 1);
      if (seen & bit) {
        error = "square " + std::to_string(number) + " given twice in FEN";
        return false;
      }
      seen |= bit;
      men |= bit;
      if (king) kings |= bit;
    }
  }
  return true;
}

}  // namespace

std::optional<Position> ParseFen(const std::string& raw, std::string& error) {
  std::string text;
  for (const char c : raw) {
    if (c != ' ' && c != '"') text += c;
  }
  // An optional trailing full stop, as PDN files write it.
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.size() < 1 || (text[0] != 'B' && text[0] != 'W')) {
    error = "FEN must start with B or W";
    return std::nullopt;
  }
  Position position;
  position.side = text[0] == 'B' ? Blue : Red;
  Bits seen = 0;
  bool haveBlue = false;
  bool haveRed = false;
  std::size_t at = 1;
  while (at < text.size()) {
    if (text[at] != ':') {
      error = "FEN fields must be separated by ':'";
      return std::nullopt;
    }
    ++at;
    const std::size_t end = std::min(text.find(':', at), text.size());
    const std::string field = text.substr(at, end - at);
    at = end;
    if (field.empty() || (field[0] != 'B' && field[0] != 'W')) {
      error = "FEN side field must start with B or W";
      return std::nullopt;
    }
    const bool blue = field[0] == 'B';
    if ((blue && haveBlue) || (!blue && haveRed)) {
      error = "FEN gives a side twice";
      return std::nullopt;
    }
    (blue ? haveBlue : haveRed) = true;
    Bits men = 0;
    Bits kings = 0;
    if (!ParseSquares(field.substr(1), men, kings, seen, error)) return std::nullopt;
    (blue ? position.blue : position.red) = men;
    position.kings |= kings;
  }
  if (!haveBlue || !haveRed) {
    error = "FEN needs both sides";
    return std::nullopt;
  }
  Rehash(position);
  return position;
}

std::string FenText(const Position& position) {
  std::string text = position.side == Blue ? "B" : "W";
  for (const Colour side : {Red, Blue}) {
    text += side == Red ? ":W" : ":B";
    const Bits pieces = side == Blue ? position.blue : position.red;
    bool first = true;
    for (int square = 0; square < kSquareCount; ++square) {
      const Bits bit = SquareBit(square);
      if (!(pieces & bit)) continue;
      if (!first) text += ',';
      first = false;
      if (position.kings & bit) text += 'K';
      text += std::to_string(square + 1);
    }
  }
  return text;
}

}  // namespace engine
