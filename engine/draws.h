// A game drawn by its rules (engine/rules.h): repetitions, moves of kings alone, three or two
// against a lone king, endings whose balance of pieces stays the same too long. The game's own
// rules draw nothing by themselves.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/position.h"
#include "engine/rules.h"

namespace engine {

enum class DrawReason {
  None,
  Repetition,
  KingMoves,
  ThreeAgainstLoneKing,
  TwoAgainstLoneKing,
  BalanceUnchanged
};

// Where a game stands for its draw counts.
struct DrawCounts {
  // The positions since the last man move or capture, oldest first, each with the side to move's
  // hash (the position itself not among them).
  const std::vector<std::uint64_t>* earlier = nullptr;
  // Moves of either side since three pieces with a king first stood against a lone king.
  int threeAgainstOnePlies = 0;
  // Moves of either side since two pieces or one, a king among them, first stood against a lone king.
  int twoAgainstOnePlies = 0;
  // Moves of either side since the last capture or crowning: the balance of pieces unchanged.
  int balancePlies = 0;
};

// Whether one side has three pieces, a king among them, against the other side's lone king.
bool ThreeAgainstLoneKing(const Position& position);
// Whether one side has three kings and no man against the other side's lone king.
bool ThreeKingsAgainstLoneKing(const Position& position);
// Whether one side has three kings or more, men beside them or not, against the other's lone king.
bool ThreeKingsOrMoreAgainstLoneKing(const Position& position);
// Whether one side has one or two pieces, a king among them, against the other side's lone king.
bool TwoAgainstLoneKing(const Position& position);

// The counts after `move`, played from `before` to `after` (the earlier positions are the caller's).
// The search counts every move it looks at, so this is kept in line.
inline void CountMove(const Position& before, const Move& move, const Position& after, DrawCounts& counts) {
  counts.balancePlies = move.IsCapture() || move.crowns ? 0 : counts.balancePlies + 1;
  // Both of the other counts need a lone piece on one side, which most positions are far from.
  if (std::popcount(after.blue) != 1 && std::popcount(after.red) != 1) {
    counts.threeAgainstOnePlies = 0;
    counts.twoAgainstOnePlies = 0;
    return;
  }
  counts.threeAgainstOnePlies =
      ThreeAgainstLoneKing(after) && ThreeAgainstLoneKing(before) ? counts.threeAgainstOnePlies + 1 : 0;
  counts.twoAgainstOnePlies =
      TwoAgainstLoneKing(after) && TwoAgainstLoneKing(before) ? counts.twoAgainstOnePlies + 1 : 0;
}

// Why `position`, reached with `counts`, is drawn under `rules`, or None.
DrawReason DrawnBy(const Position& position, const DrawCounts& counts, const Rules& rules);
// The same, for the counts of moves alone (no repetition): `reversiblePlies` moves of either side
// have been made since the last man move or capture. The search asks this of every position on its
// path, so it reads nothing but the counts.
DrawReason DrawnByCount(const Position& position, const DrawCounts& counts, std::size_t reversiblePlies,
                        const Rules& rules);
// Whether `rules` keep a count beside the moves of kings alone, and so need CountMove after every move.
bool KeepsBalanceCounts(const Rules& rules);
// The fewest moves of each side after which any count of `rules` draws (0 when none does).
int ShortestCount(const Rules& rules);

// "repetition", "king moves", "three against one", "two against one", "balance unchanged", or ""
// for None.
const char* DrawReasonText(DrawReason reason);

}  // namespace engine
