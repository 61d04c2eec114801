// What the game's heaviest drawing costs on the memory screen: single pixels, the side panels'
// clipped rings, the fill of one board square, and a drawing loop that polls the keyboard between
// its boxes (headless). The window's side is in presenting_bench.
#include <benchmark/benchmark.h>

#include <vector>

#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

// A fresh memory screen on a headless display that never ends the run for want of keys.
struct Bench {
  Bench() {
    display.SetQuietPollLimit(0);
    screen.SetGraphicsMode();
  }
  HeadlessDisplay display;
  ScreenServices screen{display};
};

// The board-design painter sets one pixel for each of the 59 x 56 pixels of a square.
void BM_SetPixel(benchmark::State& state) {
  Bench b;
  int x = 0, y = 0, colour = 0;
  for (auto _ : state) {
    b.screen.SetPixel(13 + x, 13 + y, colour);
    if (++x == 59) {
      x = 0;
      if (++y == 56) y = 0;
    }
    colour = (colour + 1) & 15;
  }
  benchmark::DoNotOptimize(b.screen.Pixels().data());
}
BENCHMARK(BM_SetPixel);

// ... and reads three pixels for each one it sets.
void BM_GetPixel(benchmark::State& state) {
  Bench b;
  b.screen.FillBox(0, 0, 100, 100, 7);
  int x = 0, y = 0, sum = 0;
  for (auto _ : state) {
    sum += b.screen.GetPixel(13 + x, 13 + y);
    if (++x == 59) {
      x = 0;
      if (++y == 56) y = 0;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetPixel);

// The largest ring of the side panels, clipped to the upper panel; the argument is the aspect.
void BM_DrawCircleInSidePanel(benchmark::State& state) {
  Bench b;
  const double aspect = static_cast<double>(state.range(0));
  b.screen.SetViewport(503, 2, 639, 240);
  int colour = 1;
  for (auto _ : state) {
    b.screen.DrawCircle(571, 120, 125, colour, {.aspect = aspect});
    colour = colour % 11 + 1;
  }
}
BENCHMARK(BM_DrawCircleInSidePanel)->Arg(1)->Arg(11);

// The 59 x 56 interior of one board square, inside its outline.
void BM_FloodFillSquare(benchmark::State& state) {
  Bench b;
  b.screen.DrawBox(12, 12, 72, 69, 11);
  int paint = 1;
  for (auto _ : state) {
    b.screen.FloodFill(40, 40, paint, 11);
    paint = paint % 10 + 1;
  }
}
BENCHMARK(BM_FloodFillSquare);

// The title's texture loop: a small box, then a look at the keyboard, three thousand times.
void BM_PollKeyAfterSmallFillBox3000(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    int keys = 0;
    for (int i = 0; i < 3000; ++i) {
      const int x = 201 + 2 * (i % 51);
      const int y = 2 + 2 * (i / 51 % 55);
      b.screen.FillBox(x, y, x + 1, y + 1, 8 + i % 8);
      keys += static_cast<int>(b.screen.PollKey().size());
    }
    benchmark::DoNotOptimize(keys);
  }
}
BENCHMARK(BM_PollKeyAfterSmallFillBox3000)->Unit(benchmark::kMillisecond);

}  // namespace
