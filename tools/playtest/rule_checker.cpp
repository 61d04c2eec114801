#include "tools/playtest/rule_checker.h"

#include <cstdlib>
#include <sstream>

#include "core/move_rules.h"
#include "engine/position.h"

namespace {

struct PieceCount {
  int red = 0;
  int blue = 0;
};

PieceCount CountPieces(const CellGrid& board) {
  PieceCount count;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      const int code = board(row, col);
      count.red += code == RedMan || code == RedKing;
      count.blue += code == BlueMan || code == BlueKing;
    }
  }
  return count;
}

bool IsRed(int code) { return code == RedMan || code == RedKing; }
bool IsBlue(int code) { return code == BlueMan || code == BlueKing; }

std::string Describe(const MoveEntry& move) {
  std::ostringstream text;
  text << "(" << move.fromRow << "," << move.fromCol << ")->(" << move.toRow << "," << move.toCol << ")";
  return text.str();
}

}  // namespace

std::string CheckBoardCells(const CellGrid& board) {
  for (int row = CellGrid::kLow; row <= CellGrid::kHigh; ++row) {
    for (int col = CellGrid::kLow; col <= CellGrid::kHigh; ++col) {
      const bool onBoard = row >= 1 && row <= 8 && col >= 1 && col <= 8;
      const int code = board(row, col);
      if (onBoard && IsPlayable(row, col)) {
        if (code < EmptySquare || code > BlueKing) {
          return "playable square (" + std::to_string(row) + "," + std::to_string(col) + ") holds " +
                 std::to_string(code);
        }
      } else if (code != OffBoard) {
        return "cell (" + std::to_string(row) + "," + std::to_string(col) + ") holds " +
               std::to_string(code) + " instead of OffBoard";
      }
    }
  }
  return {};
}

bool SquareShows(const ScreenServices& screen, int row, int col, const SpriteImage& image) {
  if (image.width != kSquareWidth - 1 || image.height != kSquareHeight - 1) return false;
  const int left = SquareX(col) + 1;
  const int top = SquareY(row) + 1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (screen.PixelAt(left + x, top + y) != image.At(x, y)) return false;
    }
  }
  return true;
}

void RuleChecker::Fail(const std::string& what) {
  ++failureCount_;
  if (failures_.size() < 20) failures_.push_back("move " + std::to_string(moves_) + ": " + what);
}

void RuleChecker::BeforeMove(const Game& game) {
  before_ = game.BoardGrid;
  const std::span<const MoveEntry> listed = ActiveMoves(game);
  listed_.assign(listed.begin(), listed.end());
  capture_ = CapturesListed(game);
  watching_ = true;
}

// Under another rule set the engine's own moves are the rules (their proof is the engine's perft):
// a leg is one the lists held, taken pieces stay marked until the move ends, and every other square
// shows its piece.
void RuleChecker::CheckRuleSetLeg(const Game& game, const MoveEntry& move) {
  if (game.MoveCancelled) {
    ++putBacks_;
    if (move.fromRow != move.toRow || move.fromCol != move.toCol) Fail("a put-back away from its square");
    return;
  }
  if (!IsListed(listed_, move)) Fail((capture_ ? "capture " : "move ") + Describe(move) + " was not listed");
  if (capture_) ++captures_;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      const bool marked = (game.TakenPieces & engine::SquareBit(engine::SquareIndexAt(row, col))) != 0;
      if (!marked && !SquareShows(game.Screen, row, col, SquareImageFor(game, game.BoardGrid(row, col)))) {
        Fail("square (" + std::to_string(row) + "," + std::to_string(col) + ") does not show its piece");
      }
    }
  }
}

void RuleChecker::AfterMove(const Game& game) {
  if (!watching_) {
    Fail("a move was made without BeforeMove");
    return;
  }
  watching_ = false;
  ++moves_;
  const CellGrid& after = game.BoardGrid;

  if (const std::string cells = CheckBoardCells(after); !cells.empty()) Fail(cells);

  const PieceCount was = CountPieces(before_);
  const PieceCount now = CountPieces(after);
  if (now.red > was.red || now.blue > was.blue) Fail("a side gained a piece");

  const MoveEntry move{game.SelectedRow, game.SelectedCol, game.CursorRow, game.CursorCol};
  if (!OwnRules(game)) {
    CheckRuleSetLeg(game, move);
    return;
  }
  if (game.MoveCancelled) {
    ++putBacks_;
    if (move.fromRow != move.toRow || move.fromCol != move.toCol) Fail("a put-back away from its square");
    for (int row = 1; row <= 8; ++row)
      for (int col = 1; col <= 8; ++col)
        if (after(row, col) != before_(row, col)) Fail("a put-back changed the board");
  } else {
    const bool capture = capture_;
    if (!IsListed(listed_, move)) {
      Fail((capture ? "capture " : "move ") + Describe(move) + " was not listed");
    }
    // The board changed exactly as the move changes it.
    const int piece = before_(move.fromRow, move.fromCol);
    const int side = game.SideToMove;
    const bool ownPiece = side == RedSide ? IsRed(piece) : IsBlue(piece);
    if (!ownPiece) Fail("move " + Describe(move) + " did not start on a piece of the side to move");
    const int landed = after(move.toRow, move.toCol);
    const int farRow = side == RedSide ? 8 : 1;
    const int crowned = piece == RedMan ? RedKing : piece == BlueMan ? BlueKing : piece;
    const int expected = move.toRow == farRow ? crowned : piece;
    if (landed != expected) Fail("move " + Describe(move) + " landed as " + std::to_string(landed));
    if (landed != piece) ++crownings_;
    if (after(move.fromRow, move.fromCol) != EmptySquare) Fail("the square moved from is not empty");
    if (before_(move.toRow, move.toCol) != EmptySquare) Fail("the square moved to was not empty");
    const int jumpedRow = (move.fromRow + move.toRow) / 2;
    const int jumpedCol = (move.fromCol + move.toCol) / 2;
    if (capture) {
      ++captures_;
      const int jumped = before_(jumpedRow, jumpedCol);
      const bool enemy = side == RedSide ? IsBlue(jumped) : IsRed(jumped);
      if (std::abs(move.toRow - move.fromRow) != 2 || !enemy)
        Fail("capture " + Describe(move) + " jumped no enemy");
      if (after(jumpedRow, jumpedCol) != EmptySquare) Fail("the captured piece is still there");
    }
    for (int row = 1; row <= 8; ++row) {
      for (int col = 1; col <= 8; ++col) {
        const bool touched = (row == move.fromRow && col == move.fromCol) ||
                             (row == move.toRow && col == move.toCol) ||
                             (capture && row == jumpedRow && col == jumpedCol);
        if (!touched && after(row, col) != before_(row, col)) {
          Fail("move " + Describe(move) + " changed square (" + std::to_string(row) + "," +
               std::to_string(col) + ")");
        }
      }
    }
  }

  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      if (!SquareShows(game.Screen, row, col, SquareImageFor(game, after(row, col)))) {
        Fail("square (" + std::to_string(row) + "," + std::to_string(col) + ") does not show its piece");
      }
    }
  }
}
