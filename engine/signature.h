// The search signature: a fixed set of positions searched to fixed depths with a fresh searcher
// each, and the total of the nodes visited. Any change to the board, the generator, the judgement
// or the search that alters what Master plays almost always alters this number, so a change that
// should play the same (moving code, renaming) shows it keeps it. A change detector, not a test of
// strength.
#pragma once

#include <cstdint>
#include <ostream>

namespace engine {

// Searches every position of the set and returns the total node count. With `log`, writes one
// line per position (its FEN, depth and nodes) and the total.
std::uint64_t SearchSignature(std::ostream* log = nullptr);

}  // namespace engine
