#include "opponent/hint.h"

#include <string>
#include <vector>

#include "core/move_input.h"
#include "opponent/master_player.h"
#include "services/keys.h"

void AskForHint(Game& game) {
  const std::vector<PathStep> path = ChooseMasterPath(game, kMasterThinkSeconds);
  if (path.size() < 2) return;
  MoveCursorTo(game, path[0].row, path[0].col);
  std::string space = kKeySpace;
  HandleMoveKey(game, space, 1);
  if (!game.InputComplete) return;
  game.HintRow = path[1].row;
  game.HintCol = path[1].col;
}
