// The game in its real window, its games played under the rule set named on the command line
// ("russian", "english", ...), in a window of 640 x 480, keeping no files: for the end-to-end test
// of a whole game under another rule set than the game's own.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

#include "core/game_loop.h"
#include "core/game_state.h"
#include "engine/rules.h"
#include "services/screen_services.h"
#include "services/sdl_display.h"

int main(int argc, char** argv) {
  const engine::Rules* rules = argc == 2 ? engine::FindRules(argv[1]) : nullptr;
  if (rules == nullptr) {
    std::fprintf(stderr, "usage: rule_set_game RULES\n");
    return 2;
  }
  try {
    // At the picture's own size, where the window's pixels are the game's.
    SdlDisplay display(false, KeptWindow{{}, {}, 640, 480, false});
    ScreenServices screen(display);
    Game game(screen);
    game.Settings.RuleSet = static_cast<int>(
        std::distance(engine::kAllRules.begin(), std::ranges::find(engine::kAllRules, rules)));
    game.Rules = rules;
    RunGame(game);
  } catch (const ProgramEnded&) {
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rule_set_game: %s\n", error.what());
    return 1;
  }
  return 0;
}
