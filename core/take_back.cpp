#include "core/take_back.h"

#include "core/move_rules.h"
#include "core/rule_set_play.h"
#include "render/playing_screen.h"

namespace {

// The playable squares in the order a TurnStart keeps them.
template <typename Visit>
void ForEachPlayableSquare(Visit visit) {
  std::size_t index = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) visit(row, col, index++);
    }
  }
}

// The turn start to go back to, or -1 when there is none.
int TakeBackTarget(const Game& game) {
  const int last = static_cast<int>(game.TurnHistory.size()) - 1;
  if (last < 0) return -1;
  // A capture of this turn has been made: back to where the turn began.
  if (game.ContinueJump) return last;
  for (int k = last - 1; k >= 0; --k) {
    // Against the computer the player is to move again, so the turns of the computer's side are
    // passed over, whichever side that is now.
    if (game.Settings.OpponentType == HumanOpponent ||
        game.TurnHistory[static_cast<std::size_t>(k)].side != game.Settings.ComputerSide)
      return k;
  }
  return -1;
}

}  // namespace

TurnStart CurrentTurnStart(const Game& game) {
  TurnStart start;
  ForEachPlayableSquare([&](int row, int col, std::size_t index) {
    start.cells[index] = static_cast<std::uint8_t>(game.BoardGrid(row, col));
  });
  start.side = game.SideToMove;
  return start;
}

bool CanTakeBack(const Game& game) { return TakeBackTarget(game) >= 0; }

void RecordTurnStart(Game& game) {
  TurnStart start = CurrentTurnStart(game);
  if (game.TurnHistory.empty() || game.TurnHistory.back() != start) game.TurnHistory.push_back(start);
}

void ShowTurnStart(Game& game, const TurnStart& start) {
  ForEachPlayableSquare([&](int row, int col, std::size_t index) {
    const int code = start.cells[index];
    if (game.BoardGrid(row, col) == code) return;
    game.BoardGrid(row, col) = code;
    DrawSquareImage(game, SquareX(col), SquareY(row), SquareImageFor(game, code));
  });
  game.SideToMove = start.side;
  game.SideWaiting = start.side == BlueSide ? RedSide : BlueSide;
}

void ClearTurnInProgress(Game& game) {
  game.InputPass = 1;
  game.InputComplete = false;
  game.ContinueJump = false;
  game.MoveCancelled = false;
  ClearMoveList(game.JumpList);
  ClearMoveList(game.SimpleMoveList);
  game.JumpListNext = 1;
  game.SimpleMoveNext = 1;
  game.TurnMoves.clear();
  game.CaptureSquares.clear();
  game.TakenPieces = 0;
}

void StartTurnHistory(Game& game) {
  game.TurnHistory.clear();
  RecordTurnStart(game);
}

void BeginNewGame(Game& game) {
  // A new game is played under the rule set of the settings.
  const auto ruleSet = static_cast<std::size_t>(game.Settings.RuleSet);
  game.Rules = ruleSet < engine::kAllRules.size() ? engine::kAllRules[ruleSet] : &engine::kVandreliskRules;
  SetUpBoard(game);
  // The cursor frame may have stood anywhere: give its square back its plain outline.
  DrawSquareOutline(game, game.CursorX, game.CursorY);
  game.SideToMove = BlueSide;
  game.SideWaiting = RedSide;
  game.CursorX = kBoardLeft;
  game.CursorY = kBoardTop;
  game.CursorRow = 1;
  game.CursorCol = 1;
  ClearTurnInProgress(game);
  // The first steps in the order the rule set's lists always give them.
  if (OwnRules(game)) {
    FindSimpleMoves(game);
  } else {
    ListRuleSetMoves(game);
  }
  StartTurnHistory(game);
}

void TakeBackMove(Game& game) {
  const int target = TakeBackTarget(game);
  if (target < 0) return;
  const TurnStart start = game.TurnHistory[static_cast<std::size_t>(target)];
  game.TurnHistory.resize(static_cast<std::size_t>(target) + 1);

  // Pieces a capture going on has taken still stand where they stood at the turn's start, so only
  // their marks need drawing away.
  ForgetCaptureInProgress(game);
  ShowTurnStart(game, start);
  // A piece in hand is set down: its square loses the selection frame.
  if (game.InputPass == 2) ClearSelectionFrame(game);
  game.ContinueJump = false;
  game.MoveCancelled = false;
  game.InputComplete = false;
  game.TurnTakenBack = true;
}
