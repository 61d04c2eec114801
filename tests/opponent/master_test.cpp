// Master on the game's own state: it finds the winning shots, converts won king endings, plays
// its move through the turn loop one jump per pass, and keeps the window alive while it thinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_loop.h"
#include "core/move_rules.h"
#include "engine/notation.h"
#include "opponent/engine_grid.h"
#include "opponent/master_player.h"
#include "render/palettes.h"
#include "tests/support/test_game.h"

// GoogleTest prints a step as (row,col).
void PrintTo(const PathStep& step, std::ostream* out) { *out << "(" << step.row << "," << step.col << ")"; }

namespace {

void SetPosition(TestGame& t, const std::string& fen) {
  std::string error;
  const std::optional<engine::Position> position = engine::ParseFen(fen, error);
  ASSERT_TRUE(position) << error;
  WritePositionToGrid(*position, t.game.BoardGrid);
  t.game.SideToMove = GameSideOf(position->side);
  t.game.SideWaiting = GameSideOf(engine::Opponent(position->side));
}

// Plays a whole path on the board as the turn loop would, one jump at a time, and passes the turn.
void PlayPath(Game& game, const std::vector<PathStep>& path) {
  const bool capture = game.JumpListNext > 1;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    MovePieceOnBoard(game, MoveEntry{path[i].row, path[i].col, path[i + 1].row, path[i + 1].col}, capture);
  }
  std::swap(game.SideToMove, game.SideWaiting);
}

std::string SquareName(const PathStep& step) {
  return std::to_string(engine::SquareIndexAt(step.row, step.col) + 1);
}

std::string PathText(const std::vector<PathStep>& path, bool capture) {
  std::string text;
  for (const PathStep& step : path) text += (text.empty() ? "" : capture ? "x" : "-") + SquareName(step);
  return text;
}

struct Shot {
  const char* what;
  const char* fen;
  const char* move;
};

TEST(Master, FindsTheWinningShot) {
  const std::vector<Shot> shots = {
      // 6-10 gives a man: 14x7 is forced, and 2x11x18 takes two back.
      {"two for one", "B:W14,15,19:B2,6,24", "6-10"},
      // 19-24 gives a man: 28x19 is forced, and 16x23x30 takes two and crowns.
      {"a man given to win two and crown", "B:W6,12,26,28:B9,16,19,21", "19-24"},
      // 23-27 gives a man: 32x23 is forced, 18x27 takes it back, and 27 goes through to crown on 31
      // before red's men get anywhere near.
      {"breakthrough to crown", "B:W25,30,32:B14,18,23", "23-27"},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.what);
    TestGame t;
    SetPosition(t, shot.fen);
    ListCandidateMoves(t.game);
    const std::vector<PathStep> path = ChooseMasterPath(t.game, 1.0);
    EXPECT_EQ(PathText(path, t.game.JumpListNext > 1), shot.move);
  }
}

TEST(Master, GivesAManForTwoAsRedInTheGamesTerms) {
  // Red's man (4,6) steps to (5,5): blue's (6,4) must take it and lands on (4,6), where red's
  // (3,7) jumps it and blue's (6,6) in one move.
  TestGame t;
  t.SetBoard(R"(
- . - . - . - .
. - . - . - . r
- . - . - . r .
. - . r . r . -
- . - . - . - .
. - . b . b . -
b . - . - . - .
. b . - . - . -
)");
  t.game.SideToMove = RedSide;
  t.game.SideWaiting = BlueSide;
  ListCandidateMoves(t.game);
  EXPECT_EQ(ChooseMasterPath(t.game, 1.0), (std::vector<PathStep>{{4, 6}, {5, 5}}));
}

struct Ending {
  const char* what;
  const char* fen;
  int plyLimit;  // both sides' moves
};

TEST(Master, ConvertsWonKingEndings) {
  // Master plays both sides; the stronger side must win, not shuffle (there is no draw rule).
  const std::vector<Ending> endings = {
      {"two kings against one in the double corner", "B:WK28:BK1,K2", 60},
      {"two kings against one, the weaker to move", "W:WK5:BK30,K26", 60},
      {"three kings against two", "B:WK32,K28:BK1,K2,K3", 100},
      {"three kings against two in both double corners", "W:WK1,K32:BK14,K18,K23", 100},
      {"a king and a man against a king", "B:WK28:BK10,7", 60},
      {"a king and a man against a king, the weaker to move", "W:WK5:BK26,22", 60},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    TestGame t;
    SetPosition(t, ending.fen);
    int plies = 0;
    for (; plies < ending.plyLimit; ++plies) {
      ListCandidateMoves(t.game);
      if (t.game.JumpListNext == 1 && t.game.SimpleMoveNext == 1) break;
      PlayPath(t.game, ChooseMasterPath(t.game, 1.0));
    }
    EXPECT_LT(plies, ending.plyLimit) << "no win in " << ending.plyLimit << " plies";
    EXPECT_EQ(t.game.SideToMove, RedSide) << "blue, the stronger side, won";
  }
}

TEST(Master, InTheMiddleOfAMultipleCaptureOnlyTheCapturingPieceGoesOn) {
  // Red's man has jumped to (4,4); another red man could capture too, but only the capturing
  // piece's continuation is listed.
  TestGame t;
  t.SetBoard(R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . r . - . r
- . b . - . b .
. - . - . - . -
- . - . - . - .
. - . - . - . -
)");
  t.game.SideToMove = RedSide;
  t.game.SideWaiting = BlueSide;
  ClearMoveList(t.game.JumpList);
  t.game.JumpListNext = 1;
  FindJumpsFrom(t.game, 4, 4);
  t.game.ContinueJump = true;
  EXPECT_EQ(ChooseMasterPath(t.game, 1.0), (std::vector<PathStep>{{4, 4}, {6, 2}}));
  // No listed move: no path.
  ClearMoveList(t.game.JumpList);
  t.game.JumpListNext = 1;
  t.game.SimpleMoveNext = 1;
  EXPECT_TRUE(ChooseMasterPath(t.game, 1.0).empty());
}

TEST(Master, PlaysItsCaptureThroughTheTurnLoopOneJumpAPass) {
  // Red's man on (2,2) can stop after two jumps at (6,2), or go on by (6,6) to (8,8), taking three
  // and crowning: Master takes the longer way, handed over jump by jump.
  class Hands : public MoveWatcher {
   public:
    void BeforeMove(const Game& game) override {
      moves.push_back({game.SelectedRow, game.SelectedCol, game.CursorRow, game.CursorCol});
    }
    void AfterMove(const Game&) override {}
    std::vector<MoveEntry> moves;
  } hands;
  TestGame t;
  t.MakeSquareImages();
  t.SetBoard(R"(
- . - . - . - .
. r . - . - . -
- . b . - . - .
. - . - . - . -
- . b . b . - .
. - . - . - . -
- . - . - . b .
. - . - . - . -
)");
  t.game.Settings.OpponentType = MasterOpponent;
  t.game.SideToMove = RedSide;
  t.game.SideWaiting = BlueSide;
  t.game.Watcher = &hands;
  t.display.SetQuietPollLimit(2);
  EXPECT_THROW(GameLoop(t.game), ScriptEnded);
  EXPECT_EQ(hands.moves, (std::vector<MoveEntry>{{2, 2, 4, 4}, {4, 4, 6, 6}, {6, 6, 8, 8}}));
  EXPECT_EQ(t.game.BoardGrid(8, 8), RedKing);
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_EQ(t.game.CursorRow, 8);
  EXPECT_EQ(t.game.CursorCol, 8);
}

// A display whose window events can be scripted by pump count.
class PumpedDisplay : public HeadlessDisplay {
 public:
  void PumpEvents(InputQueue& keys) override {
    ++pumps;
    if (pumps == keyAtPump) keys.Push(" ");
    if (pumps == closeAtPump) throw ProgramEnded{};
  }
  int pumps = 0;
  int keyAtPump = 0;
  int closeAtPump = 0;
};

struct PumpedGame {
  PumpedDisplay display;
  ScreenServices screen{display};
  Game game{screen};
  PumpedGame() {
    game.MasterNodesPerSecond = kMasterTestSpeed;
    game.BoardGrid = CellGrid{};
    // A middle game with many moves, so that the whole second is thought through.
    std::string error;
    WritePositionToGrid(
        *engine::ParseFen("W:W18,19,21,23,24,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,13,15", error),
        game.BoardGrid);
    game.SideToMove = RedSide;
    game.SideWaiting = BlueSide;
    ListCandidateMoves(game);
  }
};

TEST(Master, WhileItThinksTheWindowIsHeardAndKeysWait) {
  PumpedGame g;
  g.display.keyAtPump = 3;
  const std::vector<PathStep> path = ChooseMasterPath(g.game, 1.0);
  EXPECT_FALSE(path.empty());
  // No new round of the search starts after 0.45 s, so it thinks at least that long; the window's
  // events were taken in once a display frame of it.
  EXPECT_GE(g.display.pumps, 27);
  // The key pressed meanwhile waits for the player's turn.
  EXPECT_EQ(g.screen.PollKey(), " ");
}

TEST(Master, ClosingTheWindowWhileItThinksEndsTheProgram) {
  PumpedGame g;
  g.display.closeAtPump = 5;
  EXPECT_THROW(ChooseMasterPath(g.game, 1.0), ProgramEnded);
}

TEST(Levels, WhileExpertThinksTheWindowIsHeardAndClosingItEndsTheProgram) {
  PumpedGame g;
  g.game.Settings.OpponentType = ExpertOpponent;
  g.display.keyAtPump = 3;
  const std::vector<PathStep> path = ChooseLevelPath(g.game);
  ASSERT_GE(path.size(), 2u);
  EXPECT_TRUE(IsListed(ActiveMoves(g.game), MoveEntry{path[0].row, path[0].col, path[1].row, path[1].col}));
  // This middle game takes the Expert a good part of its half second, and the window was heard
  // once a display frame of it.
  EXPECT_GE(g.display.pumps, 10);
  EXPECT_EQ(g.screen.PollKey(), " ");

  PumpedGame closing;
  closing.game.Settings.OpponentType = ExpertOpponent;
  closing.display.closeAtPump = 5;
  EXPECT_THROW(ChooseLevelPath(closing.game), ProgramEnded);
}

TEST(Master, WhileItThinksThePaletteCyclesAtItsPace) {
  PumpedGame g;
  g.game.Settings.PaletteCycling = "On";
  g.game.DelayCount = 3000;  // a tick of 60 ms
  WriteColorSchemeRamp(g.game, 1);
  g.screen.ApplyPalette(g.game.PaletteTable);
  const ColourTable before = g.game.PaletteTable;
  ChooseMasterPath(g.game, 1.0);
  const std::size_t shown = g.display.ShownPalettes().size();
  // Half a second to a second of thought at a step every 60 ms, shown at the next display frame.
  EXPECT_GE(shown, 6u);
  EXPECT_LE(shown, 18u);
  for (int entry : {0, 11, 12, 13, 14, 15}) EXPECT_EQ(g.game.PaletteTable[entry], before[entry]);

  // With cycling off the colours stand still.
  PumpedGame still;
  still.screen.ApplyPalette(still.game.PaletteTable);
  ChooseMasterPath(still.game, 1.0);
  EXPECT_LE(still.display.ShownPalettes().size(), 1u);
}

}  // namespace
