// The "How To Play" and "About" boxes.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/rules.h"

// Under a rule set other than the game's own, "How To Play" turns to a second page at a key: what
// differs under it, each line as it stands in the box (within its width), at most a box full.
std::vector<std::string> RulesPage(const engine::Rules& rules);
void ShowHowToPlay(Game& game);
void ShowAbout(Game& game);
