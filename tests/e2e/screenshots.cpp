// The README's pictures, taken from the real window under a private Xvfb: the title, the menu over
// the board, the board design and rules choosers, a game in progress and the closing screen. Not a
// test.
//
//   e2e_screenshots [directory = docs]
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/game_pictures.h"
#include "tests/e2e/x_session.h"
#include "tools/png/png_file.h"

namespace {

using namespace std::chrono_literals;

bool WritePng(const std::string& path, const Screenshot& shot) {
  return WriteFileBytes(path, EncodePng(shot.width, shot.height, shot.rgb, false));
}

// Some pixel of text row `row` (1..30) shows `colour`.
bool TextRowShows(const Screenshot& shot, int row, std::uint32_t colour) {
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.At(x, y) == colour) return true;
  return false;
}

// Both fades of the closing screen are done: the crown is gold, and the first credit line
// (colour 11) and the last (colour 9) have reached their last step, green 57 and grey 57.
bool ClosingFadesDone(const Screenshot& s) {
  return CrownGoldShown(s, 0, 230) && s.At(2, 100) == 0 && TextRowShows(s, 20, Rgb(0, 57, 0)) &&
         TextRowShows(s, 28, Rgb(57, 57, 57));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string directory = argc > 1 ? argv[1] : "docs";
  XSession x;
  x.KeepWindowSize(640, 480);  // the pictures at the game's own size
  ChildProcess game({BuiltProgram("vandrelisk")}, x.Environment());
  const auto window = x.FindWindow("Vandrelisk", 10s);
  if (!window) return 1;
  x.Focus(*window);
  int failures = 0;
  auto take = [&](const char* name, const std::function<bool(const Screenshot&)>& ready) {
    const auto shot = x.WaitForPicture(*window, ready, 30s);
    const std::string path = directory + "/" + name;
    if (shot && WritePng(path, *shot)) {
      std::printf("wrote %s\n", path.c_str());
    } else {
      std::printf("could not take %s\n", path.c_str());
      ++failures;
    }
  };

  // The title at the height of its word-mark fade-in (the crown's gold near full).
  take("title.png", [](const Screenshot& s) { return CrownGoldShown(s, 200, 230); });
  x.Keys({"Escape"});
  take("menu.png", GameMenuShown);

  // The board design chooser, its preview showing "Tunnel".
  x.Keys({"Right", "space", "Down"});
  std::this_thread::sleep_for(500ms);
  take("chooser.png", [](const Screenshot&) { return true; });

  // The rules chooser, from the options' last item, its pointer on "Russian"; back on the game's
  // own rules it closes with nothing changed.
  x.Keys({"space"});
  std::this_thread::sleep_for(300ms);
  x.Keys({"Up", "space", "Down", "Down"});
  std::this_thread::sleep_for(500ms);
  take("rules-chooser.png", [](const Screenshot&) { return true; });
  x.Keys({"Up", "Up", "space", "Left"});
  if (!x.WaitForPicture(*window, GameMenuShown, 10s)) ++failures;

  // A game in progress: two men traded, red's double capture, and blue picking up a man that
  // must capture back. Each side's cursor starts where the last piece landed.
  x.Keys({"space"});
  std::this_thread::sleep_for(300ms);
  const std::vector<std::vector<std::string>> moves{
      {"Down", "Down", "Down", "Down", "Down", "Right", "space", "Up", "Left", "space"},  // (6,2)-(5,1)
      {"Up", "Up", "space", "Down", "Right", "space"},                                    // (3,1)-(4,2)
      {"Down", "Down", "Down", "Right", "space", "Up", "Left", "space"},                  // (7,3)-(6,2)
      {"Up", "Up", "space", "Down", "Right", "space"},                                    // (4,2)-(5,3)
      {"Down", "Left", "space", "Up", "Up", "Right", "Right", "space"},                   // (6,2)x(4,4)
      {"Up", "Left", "space", "Down", "Down", "Right", "Right", "space"},                 // (3,3)x(5,5)
      {"Down", "Down", "Left", "Left", "space"},                                          // (5,5)x(7,3)
      {"Down", "Right", "space"},                                                         // (8,4) picked up
  };
  for (const auto& keys : moves) {
    x.Keys(keys);
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(600ms);
  take("game.png", [](const Screenshot&) { return true; });

  // "Quit" and the closing screen once both fades are complete.
  x.Keys({"Escape", "Up", "space"});
  take("closing.png", ClosingFadesDone);
  x.Keys({"space"});
  game.Wait(10s);
  return failures == 0 ? 0 : 1;
}
