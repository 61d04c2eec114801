#include "opponent/opponent_turn.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/move_rules.h"
#include "opponent/master_player.h"
#include "opponent/move_scoring.h"
#include "render/palettes.h"

namespace {

// The Rookie walks the candidates in list order and keeps a running best; a later candidate takes
// over only when it is at least as good in every flag, so equal scores go to the later one. The
// board judged is `judged`'s; the palette that flows meanwhile is `shown`'s.
std::size_t ChooseByScore(const Game& judged, Game& shown, std::span<const MoveEntry> candidates) {
  MoveScore currentScore;
  MoveScore bestScore;
  std::size_t chosenIndex = 0;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const MoveEntry& move = candidates[k];
    ScoreSafety(judged, move, currentScore);
    ScoreCapture(judged, move, currentScore);
    ScoreCrowning(judged, move, currentScore);
    if (k == 0 || Dominates(currentScore, bestScore)) {
      bestScore = currentScore;
      chosenIndex = k;
    }
    // The decorations keep flowing while the computer thinks, one step per move examined.
    if (CyclingOn(shown)) RotatePalette(shown);
  }
  return chosenIndex;
}

// The Rookie's or the Randomizer's choice among the candidates of `judged`, red to move.
std::size_t ChooseAsRed(const Game& judged, Game& shown, std::span<const MoveEntry> candidates) {
  if (shown.Settings.OpponentType == RandomizerOpponent) {
    const double unit = shown.Screen.RandomUnit();
    return static_cast<std::size_t>(Floor(unit * static_cast<int>(candidates.size())));
  }
  return ChooseByScore(judged, shown, candidates);
}

constexpr MoveEntry Mirrored(const MoveEntry& move) {
  return MoveEntry{9 - move.fromRow, 9 - move.fromCol, 9 - move.toRow, 9 - move.toCol};
}

// Blue's turn for the Rookie and the Randomizer: they play red on the board turned half way round
// with the colours exchanged, their candidates in the order the lists give red there, and the
// move chosen is turned back.
MoveEntry ChooseAsBlue(Game& game) {
  Game mirrored(game.Screen);
  mirrored.Settings = game.Settings;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col))
        mirrored.BoardGrid(9 - row, 9 - col) = ExchangedColours(game.BoardGrid(row, col));
    }
  }
  mirrored.SideToMove = RedSide;
  mirrored.SideWaiting = BlueSide;
  // In the middle of a multiple capture only the capturing piece's jumps are listed.
  const std::span<const MoveEntry> listed = ActiveMoves(game);
  std::vector<MoveEntry> candidates;
  if (OwnRules(game)) {
    ListCandidateMoves(mirrored);
    for (const MoveEntry& move : ActiveMoves(mirrored)) {
      if (IsListed(listed, Mirrored(move))) candidates.push_back(move);
    }
  } else {
    // Under another rule set the game's own finders know nothing of its moves: the legs listed
    // are turned round as they stand, in the lists' order there.
    for (const MoveEntry& move : listed) candidates.push_back(Mirrored(move));
    std::sort(candidates.begin(), candidates.end(), [](const MoveEntry& a, const MoveEntry& b) {
      return std::tie(a.fromRow, a.fromCol, a.toRow, a.toCol) <
             std::tie(b.fromRow, b.fromCol, b.toRow, b.toCol);
    });
    MoveList& list = CapturesListed(game) ? mirrored.JumpList : mirrored.SimpleMoveList;
    int& next = CapturesListed(game) ? mirrored.JumpListNext : mirrored.SimpleMoveNext;
    for (const MoveEntry& move : candidates) list[static_cast<std::size_t>(next++)] = move;
  }
  return Mirrored(candidates[ChooseAsRed(mirrored, game, candidates)]);
}

}  // namespace

int ExchangedColours(int code) {
  switch (code) {
    case RedMan: return BlueMan;
    case BlueMan: return RedMan;
    case RedKing: return BlueKing;
    case BlueKing: return RedKing;
    default: return code;
  }
}

void PlayComputerTurn(Game& game) {
  // The cursor frame the human left blinking goes back to the plain outline.
  DrawSquareOutline(game, game.CursorX, game.CursorY);

  if (IsSearchingOpponent(game.Settings.OpponentType)) {
    PlayMasterTurn(game);
    return;
  }
  if (game.SideToMove == BlueSide) {
    SelectMove(game, ChooseAsBlue(game));
    return;
  }
  const std::span<const MoveEntry> candidates = ActiveMoves(game);
  SelectMove(game, candidates[ChooseAsRed(game, game, candidates)]);
}
