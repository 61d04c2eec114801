#include "core/rule_set_play.h"

#include <algorithm>

#include "core/move_lists.h"
#include "opponent/engine_grid.h"

namespace {

// The cross through a piece taken keeps this far inside its square, and is as thick as the
// selection frame.
constexpr int kMarkInset = 6;
constexpr int kMarkThickness = 4;

MoveEntry EntryOf(int fromSquare, int toSquare) {
  const engine::GridSquare from = engine::GridOf(fromSquare);
  const engine::GridSquare to = engine::GridOf(toSquare);
  return MoveEntry{from.row, from.col, to.row, to.col};
}

bool ListedBefore(const MoveEntry& a, const MoveEntry& b) {
  if (a.fromRow != b.fromRow) return a.fromRow < b.fromRow;
  if (a.fromCol != b.fromCol) return a.fromCol < b.fromCol;
  if (a.toRow != b.toRow) return a.toRow < b.toRow;
  return a.toCol < b.toCol;
}

// The entries once each, in the lists' order.
void FillList(MoveList& list, int& next, std::vector<MoveEntry> entries) {
  std::sort(entries.begin(), entries.end(), ListedBefore);
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  ClearMoveList(list);
  next = 1;
  for (const MoveEntry& entry : entries) list[static_cast<std::size_t>(next++)] = entry;
}

// The move starts on squares[0] and its first landings are the rest of `squares`.
bool Agrees(const engine::Move& move, const std::vector<int>& squares) {
  if (squares.empty()) return true;
  const std::size_t legs = squares.size() - 1;
  if (move.origin != squares.front() || move.length < legs) return false;
  return std::equal(squares.begin() + 1, squares.end(), move.path.begin());
}

bool IsMan(int code) { return code == RedMan || code == BlueMan; }
bool IsEnemyOf(int code, int side) {
  return side == BlueSide ? (code == RedMan || code == RedKing) : (code == BlueMan || code == BlueKing);
}
int KingOf(int side) { return side == BlueSide ? BlueKing : RedKing; }
// Blue is crowned on row 1, red on row 8, under every rule set.
int CrowningRowOf(int side) { return side == BlueSide ? 1 : 8; }

void DrawCell(Game& game, int row, int col) {
  DrawSquareImage(game, SquareX(col), SquareY(row), SquareImageFor(game, game.BoardGrid(row, col)));
}

// A piece taken keeps its image, crossed from corner to corner in the capturing side's bright
// colour.
void DrawTakenMark(Game& game, int row, int col) {
  DrawCell(game, row, col);
  const int left = SquareX(col) + kMarkInset;
  const int right = SquareX(col) + kSquareWidth - kMarkInset;
  const int top = SquareY(row) + kMarkInset;
  const int bottom = SquareY(row) + kSquareHeight - kMarkInset;
  const int colour = BrightColour(game.SideToMove);
  for (int k = 0; k < kMarkThickness; ++k) {
    game.Screen.DrawLine(left + k, top, right - kMarkThickness + 1 + k, bottom, colour);
    game.Screen.DrawLine(right - k, top, left + kMarkThickness - 1 - k, bottom, colour);
  }
}

template <typename Visit>
void ForEachTaken(const Game& game, Visit visit) {
  for (int square = 0; square < engine::kSquareCount; ++square) {
    if (game.TakenPieces & engine::SquareBit(square)) {
      const engine::GridSquare at = engine::GridOf(square);
      visit(at.row, at.col);
    }
  }
}

// The move is over: the board becomes the engine's position after the one move the squares played
// make, each cell that differs redrawn (the pieces taken come off, a man ending on the far row is
// crowned).
void FinishMove(Game& game) {
  const std::size_t legs = game.CaptureSquares.size() - 1;
  for (const engine::Move& move : game.TurnMoves) {
    if (move.length != legs || !Agrees(move, game.CaptureSquares)) continue;
    CellGrid after;
    WritePositionToGrid(engine::ApplyMove(game.TurnPosition, move), after);
    for (int row = 1; row <= 8; ++row) {
      for (int col = 1; col <= 8; ++col) {
        if (!IsPlayable(row, col) || game.BoardGrid(row, col) == after(row, col)) continue;
        game.BoardGrid(row, col) = after(row, col);
        DrawCell(game, row, col);
      }
    }
    break;
  }
  game.TakenPieces = 0;
  game.CaptureSquares.clear();
}

}  // namespace

void ListRuleSetMoves(Game& game) {
  game.CaptureSquares.clear();
  game.TakenPieces = 0;
  TakeTurnMoves(game);
  std::vector<MoveEntry> legs;
  bool captures = false;
  for (const engine::Move& move : game.TurnMoves) {
    legs.push_back(EntryOf(move.origin, move.path[0]));
    captures = captures || move.IsCapture();
  }
  ClearMoveList(game.JumpList);
  ClearMoveList(game.SimpleMoveList);
  game.JumpListNext = 1;
  game.SimpleMoveNext = 1;
  if (captures) {
    FillList(game.JumpList, game.JumpListNext, legs);
  } else {
    FillList(game.SimpleMoveList, game.SimpleMoveNext, legs);
  }
}

void TakeTurnMoves(Game& game) {
  if (!game.CaptureSquares.empty()) return;
  game.TurnPosition = PositionFromGrid(game.BoardGrid, game.SideToMove);
  engine::GenerateMoves(game.TurnPosition, game.TurnMoves, *game.Rules);
}

std::vector<engine::Move> AgreeingMoves(const Game& game) {
  std::vector<engine::Move> agreeing;
  for (const engine::Move& move : game.TurnMoves) {
    if (Agrees(move, game.CaptureSquares)) agreeing.push_back(move);
  }
  return agreeing;
}

void ListRuleSetContinuation(Game& game) {
  std::vector<MoveEntry> legs;
  if (!game.CaptureSquares.empty()) {
    const std::size_t played = game.CaptureSquares.size() - 1;
    for (const engine::Move& move : AgreeingMoves(game)) {
      if (move.length > played) legs.push_back(EntryOf(game.CaptureSquares.back(), move.path[played]));
    }
  }
  FillList(game.JumpList, game.JumpListNext, legs);
}

void ExecuteRuleSetLeg(Game& game) {
  CellGrid& board = game.BoardGrid;
  const int side = game.SideToMove;
  const int fromRow = game.SelectedRow;
  const int fromCol = game.SelectedCol;
  const int toRow = game.CursorRow;
  const int toCol = game.CursorCol;
  const bool capture = CapturesListed(game);
  if (game.CaptureSquares.empty()) {
    TakeTurnMoves(game);
    game.CaptureSquares.push_back(engine::SquareIndexAt(fromRow, fromCol));
  }
  game.CaptureSquares.push_back(engine::SquareIndexAt(toRow, toCol));
  const int piece = board(fromRow, fromCol);
  board(toRow, toCol) = piece;
  board(fromRow, fromCol) = EmptySquare;
  DrawSquareImage(game, SquareX(fromCol), SquareY(fromRow), game.EmptySquareImage);
  DrawSquareOutline(game, SquareX(fromCol), SquareY(fromRow));
  if (capture) {
    // The one piece of the other side on the diagonal between the two squares.
    const int rowStep = toRow > fromRow ? 1 : -1;
    const int colStep = toCol > fromCol ? 1 : -1;
    for (int row = fromRow + rowStep, col = fromCol + colStep; row != toRow; row += rowStep, col += colStep) {
      if (!IsEnemyOf(board(row, col), side)) continue;
      if (game.Rules->capturedLeaveAtOnce) {
        board(row, col) = EmptySquare;
        DrawCell(game, row, col);
      } else {
        game.TakenPieces |= engine::SquareBit(engine::SquareIndexAt(row, col));
        DrawTakenMark(game, row, col);
      }
    }
    if (IsMan(piece) && toRow == CrowningRowOf(side) &&
        game.Rules->crownedInCapture == engine::CrownedInCapture::GoesOnAsKing)
      board(toRow, toCol) = KingOf(side);
  }
  DrawCell(game, toRow, toCol);
  const std::size_t played = game.CaptureSquares.size() - 1;
  const std::vector<engine::Move> agreeing = AgreeingMoves(game);
  const bool goesOn =
      capture && std::any_of(agreeing.begin(), agreeing.end(),
                             [played](const engine::Move& move) { return move.length > played; });
  if (!goesOn) FinishMove(game);
}

void DrawTakenMarks(Game& game) {
  ForEachTaken(game, [&game](int row, int col) { DrawTakenMark(game, row, col); });
}

void ForgetCaptureInProgress(Game& game) {
  ForEachTaken(game, [&game](int row, int col) { DrawCell(game, row, col); });
  game.TakenPieces = 0;
  game.CaptureSquares.clear();
}
