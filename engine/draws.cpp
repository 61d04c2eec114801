#include "engine/draws.h"

#include <algorithm>
#include <bit>

namespace engine {

bool ThreeAgainstLoneKing(const Position& position) {
  const auto stronger = [&](Bits own, Bits other) {
    return std::popcount(other) == 1 && (other & position.kings) && std::popcount(own) == 3 &&
           (own & position.kings);
  };
  return stronger(position.blue, position.red) || stronger(position.red, position.blue);
}

bool TwoAgainstLoneKing(const Position& position) {
  const auto stronger = [&](Bits own, Bits other) {
    return std::popcount(other) == 1 && (other & position.kings) && std::popcount(own) <= 2 &&
           (own & position.kings);
  };
  return stronger(position.blue, position.red) || stronger(position.red, position.blue);
}

bool ThreeKingsAgainstLoneKing(const Position& position) {
  const auto stronger = [&](Bits own, Bits other) {
    return std::popcount(other) == 1 && (other & position.kings) && std::popcount(own) == 3 &&
           (own & ~position.kings) == 0;
  };
  return stronger(position.blue, position.red) || stronger(position.red, position.blue);
}

bool ThreeKingsOrMoreAgainstLoneKing(const Position& position) {
  const auto stronger = [&](Bits own, Bits other) {
    return std::popcount(other) == 1 && (other & position.kings) && std::popcount(own & position.kings) >= 3;
  };
  return stronger(position.blue, position.red) || stronger(position.red, position.blue);
}

DrawReason DrawnBy(const Position& position, const DrawCounts& counts, const Rules& rules) {
  const std::vector<std::uint64_t> none;
  const std::vector<std::uint64_t>& earlier = counts.earlier ? *counts.earlier : none;
  if (rules.draws.repetitions > 0) {
    const auto seen = std::count(earlier.begin(), earlier.end(), position.hash);
    if (seen + 1 >= rules.draws.repetitions) return DrawReason::Repetition;
  }
  return DrawnByCount(position, counts, earlier.size(), rules);
}

DrawReason DrawnByCount(const Position& position, const DrawCounts& counts, std::size_t reversiblePlies,
                        const Rules& rules) {
  const DrawRules& draws = rules.draws;
  if (draws.kingMoves > 0 && reversiblePlies >= 2 * static_cast<std::size_t>(draws.kingMoves))
    return DrawReason::KingMoves;
  if (draws.threeAgainstLoneKing > 0 && counts.threeAgainstOnePlies >= 2 * draws.threeAgainstLoneKing &&
      ThreeAgainstLoneKing(position)) {
    return DrawReason::ThreeAgainstLoneKing;
  }
  if (draws.threeKingsAgainstLoneKing > 0 && counts.balancePlies >= 2 * draws.threeKingsAgainstLoneKing &&
      ThreeKingsAgainstLoneKing(position)) {
    return DrawReason::ThreeAgainstLoneKing;
  }
  if (draws.threeKingsOrMoreAgainstLoneKing > 0 &&
      counts.balancePlies >= 2 * draws.threeKingsOrMoreAgainstLoneKing &&
      ThreeKingsOrMoreAgainstLoneKing(position)) {
    return DrawReason::ThreeAgainstLoneKing;
  }
  if (draws.twoAgainstLoneKing > 0 && counts.twoAgainstOnePlies >= 2 * draws.twoAgainstLoneKing &&
      TwoAgainstLoneKing(position)) {
    return DrawReason::TwoAgainstLoneKing;
  }
  // Endings in which both sides have kings, by their number of pieces.
  if ((draws.balanceFourOrFivePieces > 0 || draws.balanceSixOrSevenPieces > 0) &&
      (position.blue & position.kings) && (position.red & position.kings)) {
    const int pieces = std::popcount(position.blue | position.red);
    const int limit = pieces >= 4 && pieces <= 5   ? draws.balanceFourOrFivePieces
                      : pieces >= 6 && pieces <= 7 ? draws.balanceSixOrSevenPieces
                                                   : 0;
    if (limit > 0 && counts.balancePlies >= 2 * limit) return DrawReason::BalanceUnchanged;
  }
  return DrawReason::None;
}

bool KeepsBalanceCounts(const Rules& rules) {
  const DrawRules& draws = rules.draws;
  return draws.threeAgainstLoneKing > 0 || draws.threeKingsAgainstLoneKing > 0 ||
         draws.threeKingsOrMoreAgainstLoneKing > 0 || draws.twoAgainstLoneKing > 0 ||
         draws.balanceFourOrFivePieces > 0 || draws.balanceSixOrSevenPieces > 0;
}

int ShortestCount(const Rules& rules) {
  const DrawRules& draws = rules.draws;
  int shortest = 0;
  for (const int count : {draws.kingMoves, draws.threeAgainstLoneKing, draws.threeKingsAgainstLoneKing,
                          draws.threeKingsOrMoreAgainstLoneKing, draws.twoAgainstLoneKing,
                          draws.balanceFourOrFivePieces, draws.balanceSixOrSevenPieces}) {
    if (count > 0 && (shortest == 0 || count < shortest)) shortest = count;
  }
  return shortest;
}

const char* DrawReasonText(DrawReason reason) {
  switch (reason) {
    case DrawReason::None: return "";
    case DrawReason::Repetition: return "repetition";
    case DrawReason::KingMoves: return "king moves";
    case DrawReason::ThreeAgainstLoneKing: return "three against one";
    case DrawReason::TwoAgainstLoneKing: return "two against one";
    case DrawReason::BalanceUnchanged: return "balance unchanged";
  }
  return "";
}

}  // namespace engine
