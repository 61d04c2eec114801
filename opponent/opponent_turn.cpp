#include "opponent/opponent_turn.h"

#include "core/move_rules.h"
#include "opponent/master_player.h"
#include "opponent/move_scoring.h"
#include "render/palettes.h"

namespace {

// The Rookie walks the candidates in list order and keeps a running best; a later candidate takes
// over only when it is at least as good in every flag, so equal scores go to the later one.
std::size_t ChooseByScore(Game& game, std::span<const MoveEntry> candidates) {
  MoveScore currentScore;
  MoveScore bestScore;
  std::size_t chosenIndex = 0;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const MoveEntry& move = candidates[k];
    ScoreSafety(game, move, currentScore);
    ScoreCapture(game, move, currentScore);
    ScoreCrowning(game, move, currentScore);
    if (k == 0 || Dominates(currentScore, bestScore)) {
      bestScore = currentScore;
      chosenIndex = k;
    }
    // The decorations keep flowing while the computer thinks, one step per move examined.
    if (CyclingOn(game)) RotatePalette(game);
  }
  return chosenIndex;
}

}  // namespace

void PlayComputerTurn(Game& game) {
  // The cursor frame the human left blinking goes back to the plain outline.
  DrawSquareOutline(game, game.CursorX, game.CursorY);

  if (game.Settings.OpponentType == MasterOpponent) {
    PlayMasterTurn(game);
    return;
  }

  const std::span<const MoveEntry> candidates = ActiveMoves(game);
  std::size_t chosenIndex = 0;
  if (game.Settings.OpponentType == RandomizerOpponent) {
    const double unit = game.Screen.RandomUnit();
    chosenIndex = static_cast<std::size_t>(Floor(unit * static_cast<int>(candidates.size())));
  } else {
    chosenIndex = ChooseByScore(game, candidates);
  }

  SelectMove(game, candidates[chosenIndex]);
}
