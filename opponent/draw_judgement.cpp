#include "opponent/draw_judgement.h"

#include "core/draw_rules.h"
#include "engine/score.h"
#include "engine/search.h"
#include "opponent/engine_grid.h"

namespace {

// A small table: the search meets a few hundred thousand positions at most.
constexpr int kDrawTableBits = 16;
// The window hears from the game once a display frame while the search runs.
constexpr double kPumpInterval = 1.0 / 60.0;

}  // namespace

int ComputerScoreForDraw(Game& game) {
  const engine::Position position = PositionFromGrid(game.BoardGrid, game.SideToMove);
  const DrawState draws = DrawStateOf(game);
  engine::Searcher searcher(kDrawTableBits);
  searcher.SetRules(*game.Rules);
  engine::SearchLimits limits;
  limits.seconds = 0;
  limits.depth = kDrawSearchDepth;
  limits.nodes = kDrawSearchNodes;
  double nextPump = 0.0;
  engine::SearchHooks hooks;
  hooks.onPoll = [&](double elapsed) {
    if (elapsed < nextPump) return;
    nextPump = elapsed + kPumpInterval;
    game.Screen.Present();
  };
  engine::DrawCounts counts = draws.counts;
  counts.earlier = &draws.earlier;
  const engine::SearchResult result = searcher.ThinkFrom(position, limits, counts, {}, hooks);
  // The side to move with no move has lost.
  const int forSideToMove = result.found ? result.last.score : -engine::kWinScore;
  return game.SideToMove == game.Settings.ComputerSide ? forSideToMove : -forSideToMove;
}

bool ComputerWantsDraw(Game& game) { return ComputerScoreForDraw(game) <= kDrawScoreAtMost; }
