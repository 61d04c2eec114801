#include "opponent/move_scoring.h"

#include "core/move_rules.h"

namespace {

constexpr int kTopRow = 1;
constexpr int kCrowningRow = 8;
constexpr int kLeftCol = 1;
constexpr int kRightCol = 8;

bool IsBluePiece(int code) { return code == BlueMan || code == BlueKing; }
bool IsRedPiece(int code) { return code == RedMan || code == RedKing; }

// A blue piece could jump a red neighbour of (row, col) and land on (row, col). Blue men jump towards
// row 1 only, so the two patterns with the attacker nearer row 1 need a blue king.
bool CaptureLandsOn(const Game& game, int row, int col) {
  const CellGrid& cell = game.BoardGrid;
  if (col > 2 && row < 7 && IsRedPiece(cell(row + 1, col - 1)) && IsBluePiece(cell(row + 2, col - 2)))
    return true;
  if (col < 7 && row < 7 && IsRedPiece(cell(row + 1, col + 1)) && IsBluePiece(cell(row + 2, col + 2)))
    return true;
  if (col > 2 && row > 2 && IsRedPiece(cell(row - 1, col - 1)) && cell(row - 2, col - 2) == BlueKing)
    return true;
  if (col < 7 && row > 2 && IsRedPiece(cell(row - 1, col + 1)) && cell(row - 2, col + 2) == BlueKing)
    return true;
  return false;
}

// A blue piece could capture a piece standing on the move's destination. The moving piece is still
// on its origin, but the origin is where it goes from, so a jump may land there.
bool DestinationAttacked(const Game& game, const MoveEntry& move) {
  const CellGrid& cell = game.BoardGrid;
  const int tr = move.toRow;
  const int tc = move.toCol;
  auto landingFree = [&](int row, int col) {
    return cell(row, col) == EmptySquare || (row == move.fromRow && col == move.fromCol);
  };
  return (IsBluePiece(cell(tr + 1, tc + 1)) && landingFree(tr - 1, tc - 1)) ||
         (IsBluePiece(cell(tr + 1, tc - 1)) && landingFree(tr - 1, tc + 1)) ||
         (cell(tr - 1, tc + 1) == BlueKing && landingFree(tr + 1, tc - 1)) ||
         (cell(tr - 1, tc - 1) == BlueKing && landingFree(tr + 1, tc + 1));
}

}  // namespace

bool Dominates(const MoveScore& candidate, const MoveScore& best) {
  return candidate.Crowns >= best.Crowns && candidate.SafeLanding >= best.SafeLanding &&
         candidate.KeepsCover >= best.KeepsCover && candidate.GivesCover >= best.GivesCover &&
         candidate.CaptureNext >= best.CaptureNext && candidate.SafeCaptureNext >= best.SafeCaptureNext;
}

void ScoreSafety(const Game& game, const MoveEntry& move, MoveScore& score) {
  // A piece on the edge of the board has no square behind it to be jumped onto.
  const bool onEdge = move.toRow == kTopRow || move.toRow == kCrowningRow || move.toCol == kLeftCol ||
                      move.toCol == kRightCol;
  score.SafeLanding = (onEdge || !DestinationAttacked(game, move)) ? 1 : 0;
  score.KeepsCover = CaptureLandsOn(game, move.fromRow, move.fromCol) ? 0 : 1;
  score.GivesCover = CaptureLandsOn(game, move.toRow, move.toCol) ? 1 : 0;
}

void ScoreCapture(const Game& game, const MoveEntry& move, MoveScore& score) {
  const CellGrid& cell = game.BoardGrid;
  const int tr = move.toRow;
  const int tc = move.toCol;
  // The reads reach two cells past the board, where the margin never holds a piece or an empty square.
  auto opensJump = [&](int rowStep, int colStep) {
    return IsBluePiece(cell(tr + rowStep, tc + colStep)) &&
           cell(tr + 2 * rowStep, tc + 2 * colStep) == EmptySquare;
  };
  const bool king = cell(move.fromRow, move.fromCol) == RedKing;
  const bool threat =
      opensJump(1, -1) || opensJump(1, 1) || (king && (opensJump(-1, -1) || opensJump(-1, 1)));
  const bool capturing = CapturesListed(game);
  score.CaptureNext = 0;
  score.SafeCaptureNext = 0;
  if (!threat) return;
  if (capturing || score.SafeLanding == 0) {
    score.CaptureNext = 1;
  } else {
    score.SafeCaptureNext = 1;
  }
}

void ScoreCrowning(const Game& game, const MoveEntry& move, MoveScore& score) {
  score.Crowns = (game.BoardGrid(move.fromRow, move.fromCol) == RedMan && move.toRow == kCrowningRow) ? 1 : 0;
}
