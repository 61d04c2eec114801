// The pictures of play under other rule sets for docs/: a capture in progress on the headless
// screen, drawn by the game's own code, its pieces taken marked. Not a test.
//
//   rule_set_pictures [directory = docs]
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_loop.h"
#include "core/move_input.h"
#include "core/move_rules.h"
#include "render/palettes.h"
#include "render/playing_screen.h"
#include "services/frame_conversion.h"
#include "services/headless_display.h"
#include "services/screen_services.h"
#include "tools/png/png_file.h"

namespace {

struct Picture {
  const char* file;
  const engine::Rules* rules;
  // Eight rows, top first: r R red man and king, b B blue, - an empty dark square, . a light one.
  std::vector<std::string> board;
  std::vector<MoveEntry> legs;  // played by blue, each one listed
};

const std::vector<Picture> kPictures = {
    // The blue king has taken two men from (8,2), landing on (4,6) and then (2,4); both stand
    // marked, and it must go on over (3,3).
    {"rules-russian-capture.png",
     &engine::kRussianRules,
     {"r . - . - . r .", ". - . - . - . r", "- . r . r . - .", ". - . - . - . -", "- . - . - . - .",
      ". - . r . - . -", "- . - . - . b .", ". B . - . - . b"},
     {{8, 2, 4, 6}, {4, 6, 2, 4}}},
    // The Brazilian majority: of the two men that can capture, only the one on (6,2), which takes
    // two, may; it has taken the first and must take the second.
    {"rules-brazilian-majority.png",
     &engine::kBrazilianRules,
     {"- . r . - . r .", ". - . r . - . -", "- . - . r . - .", ". - . - . - . -", "- . r . - . r .",
      ". b . - . - . b", "b . - . - . b .", ". - . b . - . -"},
     {{6, 2, 4, 4}}},
};

int CodeOf(char c) {
  switch (c) {
    case 'r': return RedMan;
    case 'R': return RedKing;
    case 'b': return BlueMan;
    case 'B': return BlueKing;
    default: return EmptySquare;
  }
}

bool Draw(const Picture& picture, const std::string& path) {
  HeadlessDisplay display;
  ScreenServices screen(display);
  Game game(screen);
  SetInitialState(game);
  screen.SetGraphicsMode();
  SetGamePalette(game);
  WriteColorSchemeRamp(game, game.Settings.ColorScheme);
  screen.ApplyPalette(game.PaletteTable);
  DrawPlayingScreen(game);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      game.BoardGrid(row, col) = CodeOf(picture.board[static_cast<std::size_t>(row - 1)][2 * (col - 1)]);
      DrawSquareImage(game, SquareX(col), SquareY(row), SquareImageFor(game, game.BoardGrid(row, col)));
    }
  }
  game.Rules = picture.rules;
  ListCandidateMoves(game);
  for (const MoveEntry& leg : picture.legs) {
    if (!IsListed(ActiveMoves(game), leg)) {
      std::fprintf(stderr, "%s: a leg is not listed\n", picture.file);
      return false;
    }
    SelectMove(game, leg);
    ExecuteMove(game);
    ListContinuedCaptures(game);
    game.ContinueJump = CapturesListed(game);
  }
  // As the turn loop leaves it: the piece that goes on capturing picked up again where it landed.
  if (game.ContinueJump) RecordSelection(game);
  screen.Present();
  const auto argb = ArgbTable(game.PaletteTable);
  std::vector<std::uint32_t> pixels;
  for (const std::uint8_t colour : screen.Pixels()) pixels.push_back(argb[colour & 15] | 0xff000000u);
  return WriteFileBytes(path, EncodePng(kScreenWidth, kScreenHeight, pixels, false));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string directory = argc > 1 ? argv[1] : "docs";
  int failures = 0;
  for (const Picture& picture : kPictures) {
    const std::string path = directory + "/" + picture.file;
    if (Draw(picture, path)) {
      std::printf("wrote %s\n", path.c_str());
    } else {
      std::printf("could not draw %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
