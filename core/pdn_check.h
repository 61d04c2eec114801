// `vandrelisk --check FILE.pdn`: what the game makes of a PDN file's games, without a window and
// without touching a file of its own.
#pragma once

#include <ostream>
#include <string>

#include "engine/rules.h"

// Checks every game when `gameNumber` is 0, else that one game, each under its rule set as opening
// it would choose it (`rules` for every game where given, as --rules asks). Each game read is one
// line on `out`: its number, the plies read and the position they end in as FEN in its rule set's
// square names (side to move first), tab apart. Each game refused, and a file that cannot be read,
// is one line on `err`, as opening the game would give it. The exit status: 0 when every game asked
// for was read, else 2.
int CheckPdnFile(const std::string& path, int gameNumber, std::ostream& out, std::ostream& err,
                 const engine::Rules* rules = nullptr);
