// Pictures of the title and the closing screen at full brightness, to look at the lettering.
//
//   title_snapshot [directory]
//
// Runs the whole title headless (no key), then the closing screen until its key, and writes
// title.ppm and closing.ppm with the palette each screen ended on; outlines.ppm is the title with the
// banner's outline colour lit, to see the stencil edges. It also lists the pieces of crown gold, so a
// fill that leaked into the crown shows as a missing piece.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "render/lettering.h"
#include "screens/title_screens.h"
#include "services/headless_display.h"

namespace {

bool WritePicture(const std::string& path, const ScreenServices& screen, const ColourTable& palette) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int value = palette[static_cast<std::size_t>(screen.PixelAt(x, y))];
      for (int shift : {0, 8, 16}) {
        const int level = (value >> shift) & 63;
        std::fputc((level << 2) | (level >> 4), file);
      }
    }
  }
  std::fclose(file);
  std::printf("wrote %s\n", path.c_str());
  return true;
}

struct Piece {
  int size = 0;
  int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
};

// The 4-connected pieces of `colour` in the rectangle, with their sizes and bounding boxes.
std::vector<Piece> Pieces(const ScreenServices& screen, int colour, int x1, int y1, int x2, int y2) {
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
  std::vector<Piece> pieces;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      auto index = [&](int px, int py) { return static_cast<std::size_t>((py - y1) * width + (px - x1)); };
      if (seen[index(x, y)] || screen.PixelAt(x, y) != colour) continue;
      Piece piece;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[index(x, y)] = 1;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        ++piece.size;
        piece.x1 = std::min(piece.x1, px);
        piece.y1 = std::min(piece.y1, py);
        piece.x2 = std::max(piece.x2, px);
        piece.y2 = std::max(piece.y2, py);
        for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
          if (nx < x1 || nx > x2 || ny < y1 || ny > y2) continue;
          if (seen[index(nx, ny)] || screen.PixelAt(nx, ny) != colour) continue;
          seen[index(nx, ny)] = 1;
          stack.emplace_back(nx, ny);
        }
      }
      pieces.push_back(piece);
    }
  }
  return pieces;
}

void ListPieces(const char* what, const std::vector<Piece>& pieces) {
  std::printf("%s: %zu pieces\n", what, pieces.size());
  for (const Piece& piece : pieces) {
    std::printf("  %6d pixels in (%d,%d)-(%d,%d)\n", piece.size, piece.x1, piece.y1, piece.x2, piece.y2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string directory = argc > 1 ? argv[1] : ".";

  {
    HeadlessDisplay display;
    display.SetQuietPollLimit(0);
    ScreenServices screen(display);
    Game game(screen);
    ShowTitleScreen(game);
    std::printf("title: TitleFadePending %d, DelayCount %d, %zu palettes shown, %.2f s of frames\n",
                game.TitleFadePending ? 1 : 0, game.DelayCount, display.ShownPalettes().size(),
                display.IdleSeconds());
    WritePicture(directory + "/title.ppm", screen, screen.ShownPalette());
    ColourTable lit = screen.ShownPalette();
    lit[7] = 63 * 65536 + 63 * 256 + 63;
    WritePicture(directory + "/outlines.ppm", screen, lit);
    ListPieces("title crown gold (colour 4)", Pieces(screen, kWordMarkCrownFill, 0, 190, 639, 479));
    ListPieces("title letter fill (colour 2)", Pieces(screen, kWordMarkLetterFill, 0, 190, 639, 479));
  }

  {
    HeadlessDisplay display;
    display.AddKeyAtPoll(1, " ");
    ScreenServices screen(display);
    Game game(screen);
    try {
      ShowClosingScreen(game);
    } catch (const ProgramEnded&) {
      std::printf("closing: ended after %zu palettes\n", display.ShownPalettes().size());
    }
    WritePicture(directory + "/closing.ppm", screen, screen.ShownPalette());
    ListPieces("closing crown gold (colour 4)", Pieces(screen, kWordMarkCrownFill, 0, 0, 639, 479));
  }
  return 0;
}
