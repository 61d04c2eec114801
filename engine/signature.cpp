#include "engine/signature.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/board.h"
#include "engine/notation.h"
#include "engine/search.h"

namespace engine {
namespace {

struct SignaturePosition {
  const char* fen;
  int depth;
};

// Openings, middle games with shots in them, and endings of men and of kings, so that every part
// of the search (captures played out, crowning, the table in king endings) takes part.
constexpr std::array<SignaturePosition, 12> kPositions = {{
    {"B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 13},
    {"W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,11,12,15", 13},
    {"W:W18,19,21,23,24,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,13,15", 12},
    {"B:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,9,10,11,12,15", 12},
    {"B:W18,19,K26,27,28,K32:B1,2,K10,11,14,K15", 11},
    {"W:WK6,K7,K14,22,23,31:BK18,K19,K26,3,4,10", 11},
    {"B:W14,15,19:B2,6,24", 14},
    {"B:W6,12,26,28:B9,16,19,21", 14},
    {"B:W25,30,32:B14,18,23", 16},
    {"B:WK32,K28:BK1,K2,K3", 16},
    {"W:WK5:BK26,22", 18},
    {"B:WK28:BK10,7", 18},
}};

}  // namespace

std::uint64_t SearchSignature(std::ostream* log) {
  std::uint64_t total = 0;
  for (const SignaturePosition& entry : kPositions) {
    std::string error;
    const std::optional<Position> position = ParseFen(entry.fen, error);
    if (!position) {
      if (log) *log << "bad position " << entry.fen << ": " << error << "\n";
      continue;
    }
    // A fresh searcher, so that nothing one search learnt steers the next.
    const auto searcher = std::make_unique<Searcher>(20);
    SearchLimits limits;
    limits.seconds = 0;
    limits.depth = entry.depth;
    const std::uint64_t nodes = searcher->Think(*position, limits).last.nodes;
    total += nodes;
    if (log) *log << entry.fen << " depth " << entry.depth << " nodes " << nodes << "\n";
  }
  if (log) *log << "nodes " << total << "\n";
  return total;
}

}  // namespace engine
