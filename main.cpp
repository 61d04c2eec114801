// Vandrelisk: checkers for two players at one keyboard, or one against the computer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/controls.h"
#include "core/game_loop.h"
#include "render/game_icon.h"
#include "services/sdl_display.h"

namespace {

constexpr const char* kUsage =
    "Usage: vandrelisk [--pixel-exact] [--help | --version]\n"
    "Checkers (draughts) for two at one keyboard, or one against the computer.\n"
    "\n";

constexpr const char* kOptionsAndEngine =
    "\n"
    "Options:\n"
    "  --pixel-exact  start with the picture at whole-number sizes only (as F12)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The computer's searching player also plays on its own as vandrelisk-engine,\n"
    "which speaks a line protocol on standard input and output (see\n"
    "vandrelisk-engine(6)).\n";

// Answers --help and --version and notes --pixel-exact; anything else is refused with exit status
// 2. Returns the exit status when the program is to end, or -1 when the game is to start.
int HandleArguments(int argc, char** argv, bool& pixelExact) {
  int answer = 0;  // the first of --help and --version
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pixel-exact") == 0) {
      pixelExact = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0) {
      if (answer == 0) answer = i;
    } else {
      std::fprintf(stderr, "vandrelisk: unknown argument '%s' (try vandrelisk --help)\n", argv[i]);
      return 2;
    }
  }
  if (answer == 0) return -1;
  if (std::strcmp(argv[answer], "--help") == 0) {
    std::fputs(kUsage, stdout);
    std::fputs(ControlsHelp().c_str(), stdout);
    std::fputs(kOptionsAndEngine, stdout);
  } else {
    std::printf("Vandrelisk %s\n", VANDRELISK_VERSION);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool pixelExact = false;
  const int status = HandleArguments(argc, argv, pixelExact);
  if (status >= 0) return status;
  // The desktop entry's StartupWMClass names this class, so the desktop groups the window under the
  // game's menu entry and icon; SDL reads it when it connects to X or Wayland.
  setenv("SDL_VIDEO_X11_WMCLASS", VANDRELISK_APP_ID, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", VANDRELISK_APP_ID, 1);
  try {
    const IconPicture icon = DrawGameIcon();
    SdlDisplay display;
    display.SetIcon(icon.size, icon.argb);
    display.SetWholeFactorsOnly(pixelExact);
    ScreenServices screen(display);
    Game game(screen);
    RunGame(game);
  } catch (const ProgramEnded&) {
    return 0;
  } catch (const DisplayError& error) {
    std::fprintf(stderr, "vandrelisk: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vandrelisk: %s\n", error.what());
    return 1;
  }
  return 0;
}
