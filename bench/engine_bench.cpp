// Master's engine: perft with its own generator (checked against the game's own move finders at
// depths 9 and 10), and the search's speed in positions a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/move_count.h"
#include "core/move_rules.h"
#include "engine/board.h"
#include "engine/notation.h"
#include "engine/search.h"
#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

// The game's own finders count these from the start (see BM_GameFindersAgree below).
std::uint64_t GameCount(int depth) {
  static std::uint64_t counts[11] = {};
  if (counts[depth] == 0) {
    HeadlessDisplay display;
    ScreenServices screen(display);
    Game game(screen);
    SetStartingPosition(game);
    counts[depth] = CountMoveSequences(game, depth);
  }
  return counts[depth];
}

void BM_EnginePerft(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const engine::Position start = engine::StartPosition();
  std::uint64_t count = 0;
  for (auto _ : state) {
    count = engine::Perft(start, depth);
    benchmark::DoNotOptimize(count);
  }
  state.counters["positions"] = static_cast<double>(count);
  state.counters["positions_per_second"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  if (count != GameCount(depth)) {
    state.SkipWithError(("the game's finders count " + std::to_string(GameCount(depth)) + ", the engine " +
                         std::to_string(count))
                            .c_str());
  }
}
BENCHMARK(BM_EnginePerft)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);

// A fixed-depth search, so that the work is the same every run: the rate is what counts.
void BM_SearchSpeed(benchmark::State& state, const char* fen, int depth) {
  std::string error;
  const engine::Position position = *engine::ParseFen(fen, error);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    engine::Searcher searcher(20);
    engine::SearchLimits limits;
    limits.seconds = 0;
    limits.depth = depth;
    nodes += searcher.Think(position, limits).last.nodes;
  }
  state.counters["nodes_per_second"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_SearchSpeed, Opening,
                  "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchSpeed, MiddleGame,
                  "W:W18,19,21,23,24,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,13,15", 15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchSpeed, KingEnding, "B:WK32,K28:BK1,K2,K3", 20)->Unit(benchmark::kMillisecond);

}  // namespace
