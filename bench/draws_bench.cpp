// What the draws cost the game: the draw state read from a long game's history at every turn start,
// and the computer's judgement of a draw offered (one bounded search).
#include <benchmark/benchmark.h>

#include <random>

#include "core/draw_rules.h"
#include "core/game_record.h"
#include "opponent/draw_judgement.h"
#include "services/headless_display.h"

namespace {

struct Board {
  HeadlessDisplay display;
  ScreenServices screen{display};
  Game game{screen};
};

// A game of random moves under `rules`, `plies` long at most, in the board's history and on its
// board.
void PlayRandomGame(Board& board, const engine::Rules& rules, int plies, unsigned seed) {
  std::mt19937 random(seed);
  board.game.Rules = &rules;
  engine::Position position = engine::StartPosition();
  board.game.TurnHistory = {TurnStartOfPosition(position)};
  engine::MoveVector moves;
  for (int ply = 0; ply < plies; ++ply) {
    engine::GenerateMoves(position, moves, rules);
    if (moves.empty()) break;
    position = engine::ApplyMove(position, moves[random() % moves.size()]);
    board.game.TurnHistory.push_back(TurnStartOfPosition(position));
  }
  const TurnStart& last = board.game.TurnHistory.back();
  std::size_t index = 0;
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if (IsPlayable(row, col)) board.game.BoardGrid(row, col) = last.cells[index++];
  board.game.SideToMove = last.side;
}

const engine::Rules& RulesOf(const benchmark::State& state) {
  return *engine::kAllRules[static_cast<std::size_t>(state.range(0))];
}

void BM_DrawStateOfALongGame(benchmark::State& state) {
  Board board;
  PlayRandomGame(board, RulesOf(state), static_cast<int>(state.range(1)), 7);
  for (auto _ : state) benchmark::DoNotOptimize(DrawStateOf(board.game));
  state.counters["plies"] = static_cast<double>(board.game.TurnHistory.size() - 1);
}
// The game's own rules (nothing to read), English and Russian, 200 plies.
BENCHMARK(BM_DrawStateOfALongGame)
    ->Args({0, 200})
    ->Args({1, 200})
    ->Args({2, 200})
    ->Unit(benchmark::kMicrosecond);

void BM_ComputerJudgesADraw(benchmark::State& state) {
  Board board;
  PlayRandomGame(board, RulesOf(state), static_cast<int>(state.range(1)), 11);
  board.game.Settings.OpponentType = MasterOpponent;
  for (auto _ : state) benchmark::DoNotOptimize(ComputerScoreForDraw(board.game));
}
// From the start and twenty random moves in, under the game's own rules and the Russian.
BENCHMARK(BM_ComputerJudgesADraw)
    ->Args({0, 0})
    ->Args({0, 20})
    ->Args({2, 0})
    ->Args({2, 20})
    ->Unit(benchmark::kMillisecond);

}  // namespace
