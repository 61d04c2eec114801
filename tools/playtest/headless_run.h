// The whole program on a headless screen, started as main.cpp starts it on the window: the title,
// the menu, the game loop, until "Quit" ends it or the keys run out.
#pragma once

#include "core/game_state.h"
#include "services/headless_display.h"
#include "services/screen_services.h"

struct HeadlessRun {
  // `clock` is the time of day the run starts at; the game seeds its random numbers from it.
  explicit HeadlessRun(double clock = 36000.0);
  HeadlessDisplay display;
  ScreenServices screen{display};
  Game game{screen};
};

enum class RunEnd { ProgramEnded, KeysRanOut };

// Runs the program from its first step. Returns how it ended; anything else propagates.
RunEnd RunWholeGame(HeadlessRun& run);
