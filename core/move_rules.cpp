#include "core/move_rules.h"

#include "core/rule_set_play.h"

namespace {

constexpr int kFirstRow = 1;
constexpr int kLastRow = 8;
constexpr int kFirstCol = 1;
constexpr int kLastCol = 8;

bool OnBoard(int index) { return index >= kFirstRow && index <= kLastRow; }

bool BelongsTo(int code, int side) {
  if (side == RedSide) return code == RedMan || code == RedKing;
  if (side == BlueSide) return code == BlueMan || code == BlueKing;
  return false;
}

bool IsKing(int code) { return code == RedKing || code == BlueKing; }

int OtherSide(int side) { return side == RedSide ? BlueSide : RedSide; }

// Red moves down the board towards row 8, blue up towards row 1.
int ForwardStep(int side) { return side == RedSide ? 1 : -1; }

void Append(MoveList& list, int& next, int fromRow, int fromCol, int toRow, int toCol) {
  list[static_cast<std::size_t>(next)] = MoveEntry{fromRow, fromCol, toRow, toCol};
  ++next;
}

// The captures of the piece on (row, col) in one row direction, towards the lower column first.
void AppendJumps(Game& game, int row, int col, int rowStep) {
  const int victims = OtherSide(game.SideToMove);
  for (const int colStep : {-1, 1}) {
    const int toRow = row + 2 * rowStep;
    const int toCol = col + 2 * colStep;
    if (!OnBoard(toRow) || !OnBoard(toCol)) continue;
    if (BelongsTo(game.BoardGrid(row + rowStep, col + colStep), victims) &&
        game.BoardGrid(toRow, toCol) == EmptySquare) {
      Append(game.JumpList, game.JumpListNext, row, col, toRow, toCol);
    }
  }
}

void AppendSteps(Game& game, int row, int col, int rowStep) {
  for (const int colStep : {-1, 1}) {
    const int toRow = row + rowStep;
    const int toCol = col + colStep;
    if (!OnBoard(toRow) || !OnBoard(toCol)) continue;
    if (game.BoardGrid(toRow, toCol) == EmptySquare) {
      Append(game.SimpleMoveList, game.SimpleMoveNext, row, col, toRow, toCol);
    }
  }
}

}  // namespace

void FindJumpsFrom(Game& game, int row, int col) {
  const int code = game.BoardGrid(row, col);
  if (!BelongsTo(code, game.SideToMove)) return;
  const int forward = ForwardStep(game.SideToMove);
  AppendJumps(game, row, col, forward);
  if (IsKing(code)) AppendJumps(game, row, col, -forward);
}

void FindSimpleMoves(Game& game) {
  game.SimpleMoveNext = 1;
  const int forward = ForwardStep(game.SideToMove);
  for (int col = kFirstCol; col <= kLastCol; ++col) {
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      const int code = game.BoardGrid(row, col);
      if (!BelongsTo(code, game.SideToMove)) continue;
      AppendSteps(game, row, col, forward);
      if (IsKing(code)) AppendSteps(game, row, col, -forward);
    }
  }
}

void ListCandidateMoves(Game& game) {
  if (!OwnRules(game)) {
    ListRuleSetMoves(game);
    return;
  }
  ClearMoveList(game.JumpList);
  ClearMoveList(game.SimpleMoveList);
  game.JumpListNext = 1;
  game.SimpleMoveNext = 1;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int col = kFirstCol; col <= kLastCol; ++col) FindJumpsFrom(game, row, col);
  }
  if (game.JumpListNext == 1) FindSimpleMoves(game);
}

void MovePieceOnBoard(Game& game, const MoveEntry& move, bool capture) {
  CellGrid& board = game.BoardGrid;
  const int piece = board(move.fromRow, move.fromCol);
  const int side = game.SideToMove;
  const bool crown = (piece == RedMan && side == RedSide && move.toRow == kLastRow) ||
                     (piece == BlueMan && side == BlueSide && move.toRow == kFirstRow);
  if (capture) board((move.fromRow + move.toRow) / 2, (move.fromCol + move.toCol) / 2) = EmptySquare;
  if (crown) {
    board(move.toRow, move.toCol) = side == RedSide ? RedKing : BlueKing;
  } else {
    board(move.toRow, move.toCol) = piece;
  }
  board(move.fromRow, move.fromCol) = EmptySquare;
}

void ExecuteMove(Game& game) {
  if (game.SelectedRow == game.CursorRow && game.SelectedCol == game.CursorCol) {
    // The piece was put back: redraw it without its selection frame.
    game.MoveCancelled = true;
    ClearSelectionFrame(game);
    return;
  }
  if (!OwnRules(game)) {
    ExecuteRuleSetLeg(game);
    return;
  }
  const bool capture = CapturesListed(game);
  MovePieceOnBoard(game, MoveEntry{game.SelectedRow, game.SelectedCol, game.CursorRow, game.CursorCol},
                   capture);
  if (capture) {
    // The squares are two rows and two columns apart, so the pixel midpoint is the jumped square.
    DrawSquareImage(game, (game.SelectedX + game.CursorX) / 2, (game.SelectedY + game.CursorY) / 2,
                    game.EmptySquareImage);
  }
  DrawSquareImage(game, game.CursorX, game.CursorY,
                  SquareImageFor(game, game.BoardGrid(game.CursorRow, game.CursorCol)));
  DrawSquareImage(game, game.SelectedX, game.SelectedY, game.EmptySquareImage);
  DrawSquareOutline(game, game.SelectedX, game.SelectedY);
}

void ListContinuedCaptures(Game& game) {
  if (!OwnRules(game)) {
    ListRuleSetContinuation(game);
    return;
  }
  ClearMoveList(game.JumpList);
  game.JumpListNext = 1;
  FindJumpsFrom(game, game.CursorRow, game.CursorCol);
}

void SelectMove(Game& game, const MoveEntry& move) {
  game.SelectedRow = move.fromRow;
  game.SelectedCol = move.fromCol;
  game.SelectedY = SquareY(move.fromRow);
  game.SelectedX = SquareX(move.fromCol);
  game.CursorRow = move.toRow;
  game.CursorCol = move.toCol;
  game.CursorY = SquareY(move.toRow);
  game.CursorX = SquareX(move.toCol);
}

void SetStartingPosition(Game& game) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) game.BoardGrid(row, col) = StartingCellCode(row);
    }
  }
  game.SideToMove = BlueSide;
  game.SideWaiting = RedSide;
}

void ClearSelectionFrame(Game& game) {
  const int code = game.BoardGrid(game.SelectedRow, game.SelectedCol);
  if (code >= EmptySquare && code <= BlueKing)
    DrawSquareImage(game, game.SelectedX, game.SelectedY, SquareImageFor(game, code));
  DrawSquareOutline(game, game.SelectedX, game.SelectedY);
}
