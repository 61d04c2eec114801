// Move counts from the starting position at the deeper depths, driven by the game's own move
// finders and board updates; the rate is reported as positions (move sequences) per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/move_count.h"
#include "core/move_rules.h"
#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

// The published counts of this kind of checkers, depth 1 to 8. From depth 9 on they part from this
// game's counts: here a man crowned by a capture goes on capturing as a king.
constexpr std::uint64_t kPublishedCounts[] = {7, 49, 302, 1469, 7361, 36768, 179740, 845931};

void BM_MoveCount(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  HeadlessDisplay display;
  ScreenServices screen(display);
  Game game(screen);
  SetStartingPosition(game);
  std::uint64_t count = 0;
  for (auto _ : state) {
    count = CountMoveSequences(game, depth);
    benchmark::DoNotOptimize(count);
  }
  if (count != kPublishedCounts[depth - 1]) {
    state.SkipWithError(("depth " + std::to_string(depth) + " counted " + std::to_string(count)).c_str());
    return;
  }
  state.counters["positions"] = static_cast<double>(count);
  state.counters["positions_per_second"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_MoveCount)->DenseRange(7, 8)->Unit(benchmark::kMillisecond);

}  // namespace
