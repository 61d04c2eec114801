// The five items of the options menu.
#pragma once

#include "core/game_state.h"

// Text places of the options menu that its items rewrite in place.
constexpr int kOptionsItemColumn = 19;
constexpr int kPaletteItemRow = 5;
constexpr int kOpponentNameRow = 7;
constexpr int kOpponentNameColumn = 21;
// "Rules" and, under it at the opponent name's column, the rules of the game on the board.
constexpr int kRulesItemRow = 8;
constexpr int kRulesNameRow = 9;

void ChooseBoardDesign(Game& game);
void ChooseColorScheme(Game& game);
void TogglePaletteCycling(Game& game);
void NextOpponentType(Game& game);
// The rules chooser: true when another rule set than the board's was chosen (kept as the rule set
// of new games; the caller starts one, as "New Game" does), false when the same one was.
bool ChooseRules(Game& game);
