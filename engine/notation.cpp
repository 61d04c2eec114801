#include "engine/notation.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {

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
  std::string error;
  return ParseMove(position, text, error);
}

std::optional<Move> ParseMove(const Position& position, const std::string& text, std::string& error) {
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
    if (found) {
      // Two paths between the same squares (round a ring either way): the text names neither.
      error = "ambiguous move";
      return std::nullopt;
    }
    found = move;
  }
  if (!found) error = "illegal move";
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
    if (last < first) {
      error = "reversed square range in FEN: " + item.substr(0, 20);
      return false;
    }
    if (first < 1 || first > kSquareCount || last < 1 || last > kSquareCount) {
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

namespace {

bool IsSeparator(char c) { return c == ':' || c == ','; }

}  // namespace

std::optional<Position> ParseFen(const std::string& raw, std::string& error) {
  // Quotes may enclose the whole FEN, as a PDN tag gives it, and nowhere else.
  std::string_view view = raw;
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  if (view.size() >= 2 && view.front() == '"' && view.back() == '"') view = view.substr(1, view.size() - 2);
  // Spaces may stand around the separators, as some programs write them, but not inside a square
  // or a tag: "W2 1" is no square 21.
  std::string text;
  for (std::size_t i = 0; i < view.size(); ++i) {
    const char c = view[i];
    if (c == '"') {
      error = "quote inside FEN";
      return std::nullopt;
    }
    if (c != ' ') {
      text += c;
      continue;
    }
    std::size_t next = i;
    while (next < view.size() && view[next] == ' ') ++next;
    const bool besideSeparator =
        text.empty() || IsSeparator(text.back()) || next == view.size() || IsSeparator(view[next]);
    if (!besideSeparator) {
      error = "space inside FEN";
      return std::nullopt;
    }
    i = next - 1;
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
