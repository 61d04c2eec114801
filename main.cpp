// Vandrelisk: checkers for two players at one keyboard, or one against the computer.
#include <cstdio>
#include <exception>

#include "core/game_loop.h"
#include "services/sdl_display.h"

int main() {
  try {
    SdlDisplay display;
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
