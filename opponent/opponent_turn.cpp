#include "opponent/opponent_turn.h"

#include "core/move_rules.h"
#include "opponent/move_scoring.h"
#include "render/palettes.h"

namespace {

// The Rookie walks the candidates in list order and keeps a running best; a later candidate takes
// over only when it is at least as good in every flag, so equal scores go to the later one.
int ChooseByScore(Game& game, const MoveList& activeList, int candidateCount) {
  MoveScore currentScore;
  MoveScore bestScore;
  int chosenIndex = 1;
  for (int k = 1; k <= candidateCount; ++k) {
    const MoveEntry& move = activeList[static_cast<std::size_t>(k)];
    ScoreSafety(game, move, currentScore);
    ScoreCapture(game, move, currentScore);
    ScoreCrowning(game, move, currentScore);
    if (k == 1 || Dominates(currentScore, bestScore)) {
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

  // Captures are compulsory: when there are any, the simple moves were never listed.
  const bool capturing = game.JumpListNext > 1;
  const MoveList& activeList = capturing ? game.JumpList : game.SimpleMoveList;
  const int candidateCount = capturing ? game.JumpListNext - 1 : game.SimpleMoveNext - 1;

  int chosenIndex = 1;
  if (game.Settings.OpponentType == RandomizerOpponent) {
    const double unit = game.Screen.RandomUnit();
    chosenIndex = Floor(unit * candidateCount) + 1;
  } else {
    chosenIndex = ChooseByScore(game, activeList, candidateCount);
  }

  SelectMove(game, activeList[static_cast<std::size_t>(chosenIndex)]);
}
