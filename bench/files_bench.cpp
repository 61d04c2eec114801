// What the kept files cost: reading the settings, reading a long game in progress and playing it
// through, putting it on the board, and writing it at a turn's start. Files go to a folder of the
// run's own.
#include <benchmark/benchmark.h>

#include <random>

#include "core/game_files.h"
#include "core/game_record.h"
#include "core/pdn.h"
#include "engine/notation.h"
#include "render/square_images.h"
#include "services/file_store.h"
#include "services/headless_display.h"
#include "services/screen_services.h"
#include "tools/private_folders/private_folders.h"

namespace {

// A game of random moves `plies` long that is not over, as the game writes it.
std::string LongGameText(int plies) {
  std::mt19937 random(99);
  for (;;) {
    PdnGame game;
    game.tags = {{"Event", "Vandrelisk"}, {"White", "Master"}};
    engine::Position position = game.start;
    engine::MoveVector moves;
    int played = 0;
    for (; played < plies; ++played) {
      engine::GenerateMoves(position, moves);
      if (moves.empty()) break;
      const engine::Move move = moves[random() % moves.size()];
      game.moves.push_back(move);
      position = engine::ApplyMove(position, move);
    }
    engine::GenerateMoves(position, moves);
    if (played == plies && !moves.empty()) return FormatPdnGame(game);
  }
}

struct Folders {
  PrivateFolders folders;
  GameFiles Files() const {
    GameFiles files;
    files.settingsPath = folders.ConfigHome() + "/settings";
    files.gamePath = folders.StateHome() + "/game.pdn";
    files.tell = [](const std::string&) {};
    return files;
  }
};

void BM_ReadSettings(benchmark::State& state) {
  Folders f;
  std::string error;
  WriteFileAtomically(
      f.Files().settingsPath,
      "# settings\nboard_design = 2\ncolor_scheme = 4\npalette_cycling = On\nopponent_type = 4\n"
      "full_screen = Off\n",
      error);
  for (auto _ : state) {
    GameFiles files = f.Files();
    ReadSettingsFile(files, 4);
    benchmark::DoNotOptimize(files.boardDesign);
  }
}
BENCHMARK(BM_ReadSettings);

// Read and played through, as start-up does before the window opens.
void BM_ReadGameInProgress(benchmark::State& state) {
  Folders f;
  const std::string text = LongGameText(static_cast<int>(state.range(0)));
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    WriteFileAtomically(f.Files().gamePath, text, error);
    GameFiles files = f.Files();
    state.ResumeTiming();
    ReadGameInProgress(files);
    benchmark::DoNotOptimize(files.gameToContinue);
  }
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ReadGameInProgress)->Arg(40)->Arg(200);

// Put on the board over the starting position, as start-up does once the playing screen is drawn.
void BM_PutGameOnBoard(benchmark::State& state) {
  HeadlessDisplay display;
  display.SetQuietPollLimit(0);
  display.KeepShowRecord(false);
  ScreenServices screen(display);
  screen.SetGraphicsMode();
  Game game(screen);
  game.OpponentNames = {"", "Human", "Rookie", "Randomizer", "Master"};
  MakeSquareImages(game, 3, 13, 13);
  MakeSquareImages(game, 6, 13, 13);
  const PdnRead read = ReadPdnGame(LongGameText(static_cast<int>(state.range(0))));
  const TurnStart start = TurnStartOfPosition(engine::StartPosition());
  for (auto _ : state) {
    PutGameOnBoard(game, *read.game);
    state.PauseTiming();
    game.TurnHistory = {start};
    for (int row = 1; row <= 8; ++row) {
      for (int col = 1; col <= 8; ++col) game.BoardGrid(row, col) = OffBoard;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PutGameOnBoard)->Arg(40)->Arg(200);

// The write at every turn's start: the game so far, flushed to the disk and renamed into place.
void BM_KeepGameInProgress(benchmark::State& state) {
  Folders f;
  HeadlessDisplay display;
  ScreenServices screen(display);
  Game game(screen);
  const PdnRead read = ReadPdnGame(LongGameText(static_cast<int>(state.range(0))));
  engine::Position position = read.game->start;
  game.TurnHistory = {TurnStartOfPosition(position)};
  for (const engine::Move& move : read.game->moves) {
    position = engine::ApplyMove(position, move);
    game.TurnHistory.push_back(TurnStartOfPosition(position));
  }
  GameFiles files = f.Files();
  game.Files = &files;
  for (auto _ : state) KeepGameInProgress(game);
}
BENCHMARK(BM_KeepGameInProgress)->Arg(40)->Arg(200)->UseRealTime();

}  // namespace
