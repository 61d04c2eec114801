// Master's own board and move generator against the game's move finders: the same whole moves,
// leading to the same boards, on many positions; the published move counts; the notation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/move_count.h"
#include "core/move_rules.h"
#include "engine/board.h"
#include "engine/hash.h"
#include "engine/notation.h"
#include "opponent/engine_grid.h"
#include "tests/support/test_game.h"

namespace {

using engine::Position;

// A whole move as the squares the piece visits, and the board it leaves, in one comparable text.
struct WholeMove {
  std::string path;
  std::string board;
  bool crownedMidCapture = false;
  int jumps = 0;
  friend bool operator<(const WholeMove& a, const WholeMove& b) {
    return std::tie(a.path, a.board) < std::tie(b.path, b.board);
  }
  friend bool operator==(const WholeMove& a, const WholeMove& b) {
    return a.path == b.path && a.board == b.board;
  }
};

void PrintTo(const WholeMove& move, std::ostream* out) { *out << move.path << " -> " << move.board; }

std::string BoardText(const CellGrid& grid) {
  std::string text;
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 8; ++col) text += static_cast<char>('0' + grid(row, col));
  return text;
}

std::string SquareText(int row, int col) {
  return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

// Every whole move by the game's own finders: a capture goes on from its landing square while the
// game lists further jumps there, exactly as the turn loop asks. `crownedHere`: the last jump
// crowned the piece; `crownedThenJumped`: a crowned piece has jumped on.
void GameContinuations(Game& game, int row, int col, const std::string& path, int jumps, bool crownedHere,
                       bool crownedThenJumped, std::vector<WholeMove>& out) {
  ClearMoveList(game.JumpList);
  game.JumpListNext = 1;
  FindJumpsFrom(game, row, col);
  if (game.JumpListNext == 1) {
    out.push_back({path, BoardText(game.BoardGrid), crownedThenJumped, jumps});
    return;
  }
  const MoveList jumpsHere = game.JumpList;
  const int count = game.JumpListNext - 1;
  for (int i = 1; i <= count; ++i) {
    const MoveEntry& jump = jumpsHere[static_cast<std::size_t>(i)];
    const CellGrid before = game.BoardGrid;
    const int piece = before(jump.fromRow, jump.fromCol);
    MovePieceOnBoard(game, jump, true);
    const bool crownedNow = game.BoardGrid(jump.toRow, jump.toCol) != piece;
    GameContinuations(game, jump.toRow, jump.toCol, path + SquareText(jump.toRow, jump.toCol), jumps + 1,
                      crownedNow, crownedThenJumped || crownedHere, out);
    game.BoardGrid = before;
  }
}

std::vector<WholeMove> GameMoves(Game& game) {
  ListCandidateMoves(game);
  const bool capturing = game.JumpListNext > 1;
  const MoveList moves = capturing ? game.JumpList : game.SimpleMoveList;
  const int count = capturing ? game.JumpListNext - 1 : game.SimpleMoveNext - 1;
  std::vector<WholeMove> out;
  for (int i = 1; i <= count; ++i) {
    const MoveEntry& move = moves[static_cast<std::size_t>(i)];
    const CellGrid before = game.BoardGrid;
    const std::string path = SquareText(move.fromRow, move.fromCol) + SquareText(move.toRow, move.toCol);
    MovePieceOnBoard(game, move, capturing);
    if (capturing) {
      const bool crowned = game.BoardGrid(move.toRow, move.toCol) != before(move.fromRow, move.fromCol);
      GameContinuations(game, move.toRow, move.toCol, path, 1, crowned, false, out);
    } else {
      out.push_back({path, BoardText(game.BoardGrid), false, 0});
    }
    game.BoardGrid = before;
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<WholeMove> EngineMoves(const Position& position) {
  engine::MoveVector moves;
  engine::GenerateMoves(position, moves);
  std::vector<WholeMove> out;
  for (const engine::Move& move : moves) {
    engine::GridSquare at = engine::GridOf(move.origin);
    std::string path = SquareText(at.row, at.col);
    for (int i = 0; i < move.length; ++i) {
      at = engine::GridOf(move.path[static_cast<std::size_t>(i)]);
      path += SquareText(at.row, at.col);
    }
    const Position after = engine::ApplyMove(position, move);
    // The hash updated by the move's few keys is the hash of the position it leaves.
    EXPECT_EQ(after.hash, engine::HashFromScratch(after)) << engine::FenText(position) << " " << path;
    CellGrid grid;
    WritePositionToGrid(after, grid);
    out.push_back({path, BoardText(grid), false, move.IsCapture() ? move.length : 0});
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Coverage {
  int positions = 0;
  int captures = 0;
  int longCaptures = 0;       // three jumps or more
  int crownedMidCapture = 0;  // crowned by a jump, then jumping on as a king
  int kingPositions = 0;
};

// Compares both generators on the game's board; false (with a failure) at the first difference.
bool Agree(TestGame& t, Coverage& coverage) {
  const Position position = PositionFromGrid(t.game.BoardGrid, t.game.SideToMove);
  const std::vector<WholeMove> expected = GameMoves(t.game);
  const std::vector<WholeMove> actual = EngineMoves(position);
  ++coverage.positions;
  if (position.kings) ++coverage.kingPositions;
  for (const WholeMove& move : expected) {
    if (move.jumps > 0) ++coverage.captures;
    if (move.jumps >= 3) ++coverage.longCaptures;
    if (move.crownedMidCapture) ++coverage.crownedMidCapture;
  }
  EXPECT_EQ(actual, expected) << "position " << engine::FenText(position);
  EXPECT_EQ(engine::CountMoves(position), expected.size());
  return actual == expected;
}

TEST(EngineGenerator, AgreesWithTheGameOnPositionsOfRandomPlay) {
  TestGame t;
  std::mt19937 random(1234);
  Coverage coverage;
  for (int game = 0; game < 1000; ++game) {
    SetStartingPosition(t.game);
    for (int ply = 0; ply < 200; ++ply) {
      if (!Agree(t, coverage)) return;
      const std::vector<WholeMove> moves = GameMoves(t.game);
      if (moves.empty()) break;
      // Play one of them on the game's board: the board text is the board after it.
      const WholeMove& chosen = moves[random() % moves.size()];
      for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col)
          if (IsPlayable(row, col))
            t.game.BoardGrid(row, col) =
                chosen.board[static_cast<std::size_t>((row - 1) * 8 + col - 1)] - '0';
      std::swap(t.game.SideToMove, t.game.SideWaiting);
    }
  }
  // The positions reached include what makes the rules hard.
  EXPECT_GT(coverage.positions, 50000);
  EXPECT_GT(coverage.kingPositions, 20000);
  EXPECT_GT(coverage.longCaptures, 150);
  EXPECT_GT(coverage.crownedMidCapture, 100);
}

TEST(EngineGenerator, AgreesWithTheGameOnCrowdedBoardsWithKings) {
  // Random boards with many kings of both sides give rings and long multiple captures that play
  // seldom reaches.
  TestGame t;
  std::mt19937 random(99);
  Coverage coverage;
  for (int n = 0; n < 50000; ++n) {
    const int blueCount = 3 + static_cast<int>(random() % 10);
    const int redCount = 3 + static_cast<int>(random() % 10);
    std::vector<int> squares(32);
    for (int i = 0; i < 32; ++i) squares[static_cast<std::size_t>(i)] = i;
    std::shuffle(squares.begin(), squares.end(), random);
    for (int i = 0; i < 32; ++i) {
      const engine::GridSquare at = engine::GridOf(squares[static_cast<std::size_t>(i)]);
      int code = EmptySquare;
      const bool king = random() % 2 == 0;
      if (i < blueCount)
        code = king ? BlueKing : BlueMan;
      else if (i < blueCount + redCount)
        code = king ? RedKing : RedMan;
      // A man never stands on its own crowning row.
      if ((code == BlueMan && at.row == 1) || (code == RedMan && at.row == 8)) code = EmptySquare;
      t.game.BoardGrid(at.row, at.col) = code;
    }
    t.game.SideToMove = random() % 2 ? BlueSide : RedSide;
    t.game.SideWaiting = t.game.SideToMove == BlueSide ? RedSide : BlueSide;
    if (!Agree(t, coverage)) return;
  }
  EXPECT_GT(coverage.longCaptures, 1500);
  EXPECT_GT(coverage.crownedMidCapture, 250);
}

TEST(EngineGenerator, BoardConversionGoesBothWaysAndNumbersTheSquares) {
  TestGame t;
  SetStartingPosition(t.game);
  const Position start = PositionFromGrid(t.game.BoardGrid, BlueSide);
  EXPECT_EQ(start, engine::StartPosition());
  EXPECT_EQ(start.hash, engine::StartPosition().hash);
  CellGrid grid;
  WritePositionToGrid(start, grid);
  EXPECT_EQ(BoardText(grid), BoardText(t.game.BoardGrid));
  // Square 1 is blue's back row next to the left edge's light square; 32 is red's top-right corner.
  EXPECT_EQ(engine::SquareIndexAt(8, 2), 0);
  EXPECT_EQ(engine::SquareIndexAt(8, 8), 3);
  EXPECT_EQ(engine::SquareIndexAt(7, 1), 4);
  EXPECT_EQ(engine::SquareIndexAt(1, 7), 31);
  EXPECT_EQ(engine::SquareIndexAt(1, 2), -1);  // a light square
  for (int square = 0; square < 32; ++square) {
    const engine::GridSquare at = engine::GridOf(square);
    EXPECT_EQ(square + 1, 4 * (8 - at.row) + (at.col + 1) / 2);
    EXPECT_EQ(engine::SquareIndexAt(at.row, at.col), square);
  }
}

// Published counts of this kind of checkers from the start, depths 1 to 8.
constexpr std::uint64_t kPublished[] = {7, 49, 302, 1469, 7361, 36768, 179740, 845931};

TEST(EnginePerft, FromTheStartMatchesThePublishedCounts) {
  for (int depth = 1; depth <= 8; ++depth) {
    EXPECT_EQ(engine::Perft(engine::StartPosition(), depth), kPublished[depth - 1]) << "depth " << depth;
  }
}

TEST(EnginePerft, DeeperFromTheStartMatchesTheGamesOwnFinders) {
  TestGame t;
  SetStartingPosition(t.game);
  // From depth 9 on the game's counts part from the published ones: here a man crowned by a
  // capture goes on capturing as a king.
  EXPECT_EQ(engine::Perft(engine::StartPosition(), 9), CountMoveSequences(t.game, 9));
  // Depth 10 takes the game's finders seconds (the benchmark compares it live); this is their count.
  EXPECT_EQ(engine::Perft(engine::StartPosition(), 10), 18391602u);
}

TEST(EnginePerft, MatchesTheGamesFindersFromPositionsWithKings) {
  const std::vector<std::string> fens = {
      "B:W18,19,K26,27,28,K32:B1,2,K10,11,14,K15",
      "W:WK6,K7,K14,22,23,31:BK18,K19,K26,3,4,10",
      "B:W5,6,7,K9,K10,K11:B22,23,24,K26,K27,K28",
      "W:W29,30,31,K15,K16:B1,2,K21,K22,K23,5,6",
  };
  TestGame t;
  for (const std::string& fen : fens) {
    std::string error;
    const std::optional<Position> position = engine::ParseFen(fen, error);
    ASSERT_TRUE(position) << error;
    WritePositionToGrid(*position, t.game.BoardGrid);
    t.game.SideToMove = GameSideOf(position->side);
    t.game.SideWaiting = GameSideOf(engine::Opponent(position->side));
    for (int depth = 1; depth <= 5; ++depth) {
      EXPECT_EQ(engine::Perft(*position, depth), CountMoveSequences(t.game, depth))
          << fen << " depth " << depth;
    }
  }
}

}  // namespace
