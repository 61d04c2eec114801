// Moves and positions as text: the standard square numbers 1 to 32 ("11-15", "22x15x8") and the
// PDN FEN ("B:W21,22,K23:B1,2,K3").
#pragma once

#include <optional>
#include <string>

#include "engine/board.h"

namespace engine {

// Notation: "11-15" for a step, "22x15x8" for a capture with every landing square.
std::string MoveText(const Move& move);
// The legal move that `text` names, if any. A capture may be written with its first and last
// squares only where that names one path. The second form says why there is none ("illegal move",
// "ambiguous move").
std::optional<Move> ParseMove(const Position& position, const std::string& text);
std::optional<Move> ParseMove(const Position& position, const std::string& text, std::string& error);

// FEN as in the PDN standard: "B:W21,22,K23:B1,2,K3" (side to move, then each side's squares;
// B is blue, W is red). Also reads ranges ("W21-32"), spaces around the separators, a final full
// stop and quotes around the whole. Rejects squares outside 1 to 32, reversed ranges, a square
// given twice and malformed text, with the reason in `error`.
std::optional<Position> ParseFen(const std::string& text, std::string& error);
std::string FenText(const Position& position);

}  // namespace engine
