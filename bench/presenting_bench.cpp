// What a present costs the game: finding what changed since the last one, and scaling the changed
// rectangles through the palette into the window's pixels, at the window sizes players use.
#include <benchmark/benchmark.h>

#include <vector>

#include "services/changed_region.h"
#include "services/frame_conversion.h"

namespace {

Frame Striped() {
  Frame frame{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      frame[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>((x / 7 + y / 5) % 16);
  return frame;
}

// The cursor frame of square (4, 4): its outline, 61 x 58 pixels, in another colour.
void BlinkCursor(Frame& frame) {
  const int left = 12 + 60 * 3, top = 12 + 57 * 3;
  for (int x = left; x <= left + 60; ++x) {
    frame[static_cast<std::size_t>(top * kScreenWidth + x)] ^= 1;
    frame[static_cast<std::size_t>((top + 57) * kScreenWidth + x)] ^= 1;
  }
  for (int y = top + 1; y < top + 57; ++y) {
    frame[static_cast<std::size_t>(y * kScreenWidth + left)] ^= 1;
    frame[static_cast<std::size_t>(y * kScreenWidth + left + 60)] ^= 1;
  }
}

// Argument: 0 nothing changed, 1 the cursor blinked, 2 every pixel changed.
void BM_FindChangedRegion(benchmark::State& state) {
  const Frame shown = Striped();
  Frame now = shown;
  if (state.range(0) == 1) BlinkCursor(now);
  if (state.range(0) == 2)
    for (auto& pixel : now) pixel ^= 1;
  std::vector<PictureRect> changed;
  for (auto _ : state) {
    FindChangedRegion(now, shown.data(), changed);
    benchmark::DoNotOptimize(changed.data());
  }
  state.counters["rects"] = static_cast<double>(changed.size());
}
BENCHMARK(BM_FindChangedRegion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Arguments: the drawable's width and height; whether only the cursor's rectangles go (1) or the
// whole picture, as after a palette change (0); and whether the picture keeps to whole-number
// factors (1) or fills the drawable (0, sharply scaled where no whole factor fits).
void BM_ScaleIntoWindow(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool wholeFactorsOnly = state.range(3) != 0;
  const Frame shown = Striped();
  Frame now = shown;
  BlinkCursor(now);
  std::vector<PictureRect> rects{kWholePicture};
  if (state.range(2) == 1) FindChangedRegion(now, shown.data(), rects);
  ColourTable palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = i * 4 * 65536 + i * 2 * 256 + i;
  const auto table = ArgbTable(palette);
  const PictureFit fit = FitPicture(width, height, wholeFactorsOnly);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  double pixels = 0;
  for (const auto& rect : rects) {
    const PictureRect area = fit.Covering(rect);
    pixels += static_cast<double>(area.width) * area.height;
  }
  for (auto _ : state) {
    for (const auto& rect : rects) ScaleRect(now, table, fit, rect, window.data(), width);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
  state.counters["window_pixels"] = pixels;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pixels * 4));
}
BENCHMARK(BM_ScaleIntoWindow)
    ->Args({640, 480, 0, 0})
    ->Args({1280, 960, 0, 0})
    ->Args({1920, 1440, 0, 0})
    ->Args({3840, 2160, 0, 1})
    ->Args({320, 240, 0, 0})
    ->Args({640, 480, 1, 0})
    ->Args({1920, 1440, 1, 0})
    ->Args({3840, 2160, 1, 1})
    // Laptop screens and a window between whole factors: filled (sharp scaling) and pixel-exact.
    ->Args({1366, 768, 0, 0})
    ->Args({1366, 768, 1, 0})
    ->Args({1366, 768, 0, 1})
    ->Args({1366, 768, 1, 1})
    ->Args({1200, 900, 0, 0})
    ->Args({1200, 900, 1, 0})
    ->Args({1200, 900, 0, 1})
    ->Args({1200, 900, 1, 1})
    ->Args({3840, 2160, 0, 0})
    ->Args({3840, 2160, 1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
