#include "core/draw_rules.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "core/game_record.h"
#include "engine/board.h"

namespace {

// Keeps the count that has gone the larger part of its way.
void ConsiderCount(DrawState& state, int plies, int moves) {
  if (moves <= 0) return;
  const int limit = 2 * moves;
  if (state.countLimit == 0 || plies * state.countLimit > state.countPlies * limit) {
    state.countPlies = plies;
    state.countLimit = limit;
  }
}

}  // namespace

bool HasDrawRules(const engine::Rules& rules) {
  const engine::DrawRules& draws = rules.draws;
  return draws.repetitions > 0 || draws.kingMoves > 0 || draws.threeAgainstLoneKing > 0 ||
         draws.threeKingsAgainstLoneKing > 0 || draws.twoAgainstLoneKing > 0 ||
         draws.balanceFourOrFivePieces > 0 || draws.balanceSixOrSevenPieces > 0;
}

DrawState DrawStateOf(const Game& game) {
  DrawState state;
  const engine::Rules& rules = *game.Rules;
  if (game.TurnHistory.empty() || !HasDrawRules(rules)) return state;

  engine::Position position = PositionOfTurnStart(game.TurnHistory.front());
  engine::DrawCounts counts;
  for (std::size_t k = 1; k < game.TurnHistory.size(); ++k) {
    const engine::Position next = PositionOfTurnStart(game.TurnHistory[k]);
    const std::optional<engine::Move> played = MovePlayedBetween(position, next, rules);
    if (!played) {
      state.earlier.clear();
      counts = {};
    } else {
      // A man move or a capture begins the positions that can come again, and the counts of
      // reversible moves: the position it left is not one of them.
      if (engine::IsReversible(position, *played)) {
        state.earlier.push_back(position.hash);
      } else {
        state.earlier.clear();
      }
      engine::CountMove(position, *played, next, counts);
    }
    position = next;
  }

  counts.earlier = &state.earlier;
  state.drawn = engine::DrawnBy(position, counts, rules);
  for (const std::uint64_t hash : state.earlier) state.timesSeen += hash == position.hash;

  // The counts as engine::DrawnBy reads them, each where it applies.
  const engine::DrawRules& draws = rules.draws;
  ConsiderCount(state, static_cast<int>(state.earlier.size()), draws.kingMoves);
  if (engine::ThreeAgainstLoneKing(position))
    ConsiderCount(state, counts.threeAgainstOnePlies, draws.threeAgainstLoneKing);
  if (engine::ThreeKingsAgainstLoneKing(position))
    ConsiderCount(state, counts.balancePlies, draws.threeKingsAgainstLoneKing);
  if (engine::ThreeKingsOrMoreAgainstLoneKing(position))
    ConsiderCount(state, counts.balancePlies, draws.threeKingsOrMoreAgainstLoneKing);
  if (engine::TwoAgainstLoneKing(position))
    ConsiderCount(state, counts.twoAgainstOnePlies, draws.twoAgainstLoneKing);
  if ((position.blue & position.kings) && (position.red & position.kings)) {
    const int pieces = std::popcount(position.blue | position.red);
    if (pieces >= 4 && pieces <= 5) ConsiderCount(state, counts.balancePlies, draws.balanceFourOrFivePieces);
    if (pieces >= 6 && pieces <= 7) ConsiderCount(state, counts.balancePlies, draws.balanceSixOrSevenPieces);
  }
  state.counts = counts;
  state.counts.earlier = nullptr;
  const std::size_t last = game.TurnHistory.size() - 1;
  state.countStart = last - std::min<std::size_t>(last, static_cast<std::size_t>(state.countPlies));
  return state;
}
