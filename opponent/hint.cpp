#include "opponent/hint.h"

#include <string>
#include <vector>

#include "core/move_input.h"
#include "opponent/master_player.h"
#include "services/keys.h"

void AskForHint(Game& game) {
  const bool inCapture = game.ContinueJump && game.InputPass == 2;
  if (game.InputPass != 1 && !inCapture) return;
  const std::vector<PathStep> path = ChooseMasterPath(game, kMasterThinkSeconds);
  if (path.size() < 2) return;
  if (inCapture) {
    // The piece in hand is the one that must capture again; Space then makes the jump.
    MoveCursorTo(game, path[1].row, path[1].col);
    return;
  }
  MoveCursorTo(game, path[0].row, path[0].col);
  std::string space = kKeySpace;
  HandleMoveKey(game, space, 1);
  if (!game.InputComplete) return;
  game.HintRow = path[1].row;
  game.HintCol = path[1].col;
}
