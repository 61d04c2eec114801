// How long the playing screen takes to draw on the headless screen, whole and by its parts, and the
// game's icon.
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "render/game_icon.h"
#include "render/palettes.h"
#include "render/playing_screen.h"
#include "render/square_images.h"
#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

// A game on a headless screen in the state start-up leaves before the playing screen is drawn.
struct HeadlessGame {
  HeadlessGame() {
    screen.SetGraphicsMode();
    WriteColorSchemeRamp(game, 1);
    screen.ApplyPalette(game.PaletteTable);
    screen.SeedRandom(1.0);
  }
  HeadlessDisplay display;
  ScreenServices screen{display};
  Game game{screen};
};

void BM_DrawPlayingScreen(benchmark::State& state) {
  HeadlessGame h;
  for (auto _ : state) {
    state.PauseTiming();
    h.screen.SetGraphicsMode();
    state.ResumeTiming();
    DrawPlayingScreen(h.game);
    benchmark::DoNotOptimize(h.screen.Pixels().data());
  }
}
BENCHMARK(BM_DrawPlayingScreen)->Unit(benchmark::kMillisecond);

// One board design (kinds 1 to 5) or the piece images (6) on the top-left square.
void BM_MakeSquareImages(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  HeadlessGame h;
  MakeSquareImages(h.game, 3, 13, 13);
  for (auto _ : state) {
    state.PauseTiming();
    h.screen.FillBox(12, 12, 80, 80, 0);
    if (kind == kPieceImagesKind) h.screen.PutImage(13, 13, h.game.EmptySquareImage);
    state.ResumeTiming();
    MakeSquareImages(h.game, kind, 13, 13);
  }
}
BENCHMARK(BM_MakeSquareImages)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_SetUpBoard(benchmark::State& state) {
  HeadlessGame h;
  MakeSquareImages(h.game, 3, 13, 13);
  MakeSquareImages(h.game, kPieceImagesKind, 13, 13);
  for (auto _ : state) SetUpBoard(h.game);
}
BENCHMARK(BM_SetUpBoard)->Unit(benchmark::kMicrosecond);

void BM_CrownEmblems(benchmark::State& state) {
  HeadlessGame h;
  for (auto _ : state) {
    state.PauseTiming();
    h.screen.SetGraphicsMode();
    state.ResumeTiming();
    DrawCrownEmblem(h.game, 535, 60, 12);
    DrawCrownEmblem(h.game, 535, 300, 14);
  }
}
BENCHMARK(BM_CrownEmblems)->Unit(benchmark::kMicrosecond);

void BM_FrameBands(benchmark::State& state) {
  HeadlessGame h;
  for (auto _ : state) {
    DrawFrameBands(h.game, 1, 1, 503, 480);
    DrawFrameBands(h.game, 502, 1, 640, 241);
    DrawFrameBands(h.game, 502, 239, 640, 480);
  }
}
BENCHMARK(BM_FrameBands)->Unit(benchmark::kMicrosecond);

// The window's icon, drawn at every start before the window opens.
void BM_DrawGameIcon(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DrawGameIcon().argb.data());
}
BENCHMARK(BM_DrawGameIcon)->Unit(benchmark::kMicrosecond);

void BM_ScaleIcon(benchmark::State& state) {
  const IconPicture icon = DrawGameIcon();
  for (auto _ : state)
    benchmark::DoNotOptimize(ScaleIcon(icon, static_cast<int>(state.range(0))).argb.data());
}
BENCHMARK(BM_ScaleIcon)->Arg(16)->Arg(48)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
