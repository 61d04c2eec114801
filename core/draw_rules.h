// Draws by the rules of the game on the board (Game::Rules), read from the take-back history: the
// game's turn starts are replayed, move by move, so a take-back or a game put on the board keeps
// the counts right by itself. The game's own rules draw nothing by themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "engine/draws.h"
#include "engine/rules.h"

// What the record writes for a drawn game.
inline constexpr const char* kDrawnResult = "1/2-1/2";

// Where the position at the last turn start stands by the draw rules.
struct DrawState {
  // Why the rules draw it, or None.
  engine::DrawReason drawn = engine::DrawReason::None;
  // The positions since the last man move or capture, oldest first (as hashes, the side to move
  // in them), the position itself not among them: what a search needs to see repetitions.
  std::vector<std::uint64_t> earlier;
  // How often the position has stood, the same side to move, since then (1: this is the first).
  int timesSeen = 1;
  // The count of moves that has run furthest towards its limit: the moves of either side it has
  // counted, the number at which it draws (0: no count runs), and the turn start it counts from.
  int countPlies = 0;
  int countLimit = 0;
  std::size_t countStart = 0;
  // The engine's counts at this position, for a search that is to see them run out (their
  // `earlier` left unset: point it at `earlier` above).
  engine::DrawCounts counts;
  // Half the furthest count's moves are gone.
  bool CountHalfGone() const { return countLimit > 0 && 2 * countPlies >= countLimit; }
};

// The rule set draws games by itself (repetitions or counts of moves).
bool HasDrawRules(const engine::Rules& rules);

// The draw state of the last turn start in game.TurnHistory under *game.Rules. Two turn starts that
// no legal move joins count as a fresh start: nothing before them repeats or counts.
DrawState DrawStateOf(const Game& game);
