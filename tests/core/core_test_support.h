// Small helpers shared by the tests of the game core.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/game_loop.h"
#include "core/game_state.h"
#include "core/move_rules.h"
#include "render/playing_screen.h"
#include "tests/support/test_game.h"
#include "tools/playtest/rule_checker.h"

// The game's starting position, as the board's rows.
inline const std::vector<std::string> kStartingRows = {
    "r . r . r . r .", ". r . r . r . r", "r . r . r . r .", ". - . - . - . -",  //
    "- . - . - . - .", ". b . b . b . b", "b . b . b . b .", ". b . b . b . b"};

// Blue's man on (6,2) can capture twice, over (5,3) and then over (3,5); the man on (6,8) could
// capture too, but not once the other has started; the man on (8,2) has only simple moves.
inline const std::vector<std::string> kDoubleCaptureRows = {
    "r . - . - . - .", ". - . - . - . -", "- . - . r . - .", ". - . - . - . -",  //
    "- . r . - . r .", ". b . - . - . b", "- . - . - . - .", ". b . - . - . -"};

// GoogleTest prints a move as (fromRow,fromCol)->(toRow,toCol).
inline void PrintTo(const MoveEntry& move, std::ostream* out) {
  *out << "(" << move.fromRow << "," << move.fromCol << ")->(" << move.toRow << "," << move.toCol << ")";
}

// The filled entries 1 .. next - 1 of a candidate list.
inline std::vector<MoveEntry> Listed(const MoveList& list, int next) {
  const std::span<const MoveEntry> moves = ListedMoves(list, next);
  return std::vector<MoveEntry>(moves.begin(), moves.end());
}

inline void PutCursorOn(Game& game, int row, int col) {
  game.CursorRow = row;
  game.CursorCol = col;
  game.CursorX = SquareX(col);
  game.CursorY = SquareY(row);
}

inline void SelectSquare(Game& game, int row, int col) {
  game.SelectedRow = row;
  game.SelectedCol = col;
  game.SelectedX = SquareX(col);
  game.SelectedY = SquareY(row);
}

// True when every pixel of the square outline from (x, y) to (x + 60, y + 57) has `colour`.
inline bool OutlineHasColour(const ScreenServices& screen, int x, int y, int colour) {
  for (int dx = 0; dx <= kSquareWidth; ++dx) {
    if (screen.PixelAt(x + dx, y) != colour || screen.PixelAt(x + dx, y + kSquareHeight) != colour)
      return false;
  }
  for (int dy = 0; dy <= kSquareHeight; ++dy) {
    if (screen.PixelAt(x, y + dy) != colour || screen.PixelAt(x + kSquareWidth, y + dy) != colour)
      return false;
  }
  return true;
}

// The playing board as the game draws it (the starting position), then every playable square
// repainted for the position given, each with its image and its outline.
inline void ShowBoard(TestGame& t, const std::vector<std::string>& rows) {
  t.MakeSquareImages();
  SetUpBoard(t.game);
  t.SetBoard(rows);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      t.screen.PutImage(SquareX(col) + 1, SquareY(row) + 1,
                        SquareImageFor(t.game, t.game.BoardGrid(row, col)));
      t.screen.DrawBox(SquareX(col), SquareY(row), SquareX(col) + kSquareWidth, SquareY(row) + kSquareHeight,
                       kOutlineColour);
    }
  }
}

// The state of a run's start, the board drawn as the game draws it, `side` to move.
inline void StartOn(TestGame& t, const std::vector<std::string>& rows, int side) {
  SetInitialState(t.game);
  ShowBoard(t, rows);
  t.game.SideToMove = side;
  t.game.SideWaiting = side == BlueSide ? RedSide : BlueSide;
}
