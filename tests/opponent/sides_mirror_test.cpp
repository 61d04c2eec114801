// The Rookie and the Randomizer playing blue: they judge blue's positions exactly as red's on the
// board turned half way round with the colours exchanged, their candidates in the order the lists
// give red there, so they play the move they would play as red on that board, turned back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/move_rules.h"
#include "opponent/opponent_turn.h"
#include "tests/opponent/opponent_fixtures.h"
#include "tests/support/test_game.h"

namespace {

// The board turned half way round: the last row first, each row read from its other end, red and
// blue exchanged.
std::vector<std::string> Mirrored(const std::vector<std::string>& rows) {
  std::vector<std::string> turned;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    std::string text(row->rbegin(), row->rend());
    for (char& cell : text) {
      switch (cell) {
        case 'r': cell = 'b'; break;
        case 'b': cell = 'r'; break;
        case 'R': cell = 'B'; break;
        case 'B': cell = 'R'; break;
        default: break;
      }
    }
    turned.push_back(text);
  }
  return turned;
}

MoveEntry Mirrored(const MoveEntry& move) {
  return {9 - move.fromRow, 9 - move.fromCol, 9 - move.toRow, 9 - move.toCol};
}

struct Choice {
  MoveEntry move;
  ColourTable palette;
};

// The computer's choice for `side` on `rows`, its lists built as the turn loop builds them; with
// `landing`, in the middle of a multiple capture of the piece standing there.
Choice ChooseOn(const std::vector<std::string>& rows, int side, int opponent, std::uint32_t seed,
                const std::string& cycling, int landingRow = 0, int landingCol = 0) {
  TestGame t;
  t.SetBoard(rows);
  t.game.SideToMove = side;
  t.game.SideWaiting = side == RedSide ? BlueSide : RedSide;
  t.game.Settings.OpponentType = opponent;
  t.game.Settings.ComputerSide = side;
  t.game.Settings.PaletteCycling = cycling;
  for (int i = 0; i < 16; ++i) t.game.PaletteTable[static_cast<std::size_t>(i)] = 100 + i;
  t.screen.SeedRandom(seed);
  if (landingRow > 0) {
    ClearMoveList(t.game.JumpList);
    ClearMoveList(t.game.SimpleMoveList);
    t.game.JumpListNext = 1;
    t.game.SimpleMoveNext = 1;
    FindJumpsFrom(t.game, landingRow, landingCol);
    t.game.ContinueJump = true;
  } else {
    ListCandidateMoves(t.game);
  }
  PlayComputerTurn(t.game);
  const MoveEntry move{t.game.SelectedRow, t.game.SelectedCol, t.game.CursorRow, t.game.CursorCol};
  EXPECT_TRUE(IsListed(ActiveMoves(t.game), move));
  return {move, t.game.PaletteTable};
}

struct MirrorCase {
  const char* name;
  std::vector<std::string> red;  // red to move
  int landingRow = 0;            // in the middle of red's multiple capture, from this square
  int landingCol = 0;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

const std::vector<MirrorCase> kBoards = {
    {"Opening",
     {"r . r . r . r .", ". r . r . r . r", "r . r . - . r .", ". - . - . r . -",  //
      "- . - . - . - .", ". b . b . b . b", "b . b . b . b .", ". b . b . b . b"}},
    // Several men can step into a blue man's reach or cover a neighbour; the list order decides ties.
    {"Middle game",
     {"r . - . r . - .", ". r . - . r . -", "- . r . - . - .", ". - . r . - . b",  //
      "b . - . b . - .", ". - . - . b . -", "b . - . - . b .", ". b . - . - . b"}},
    // Kings of both sides: the king's moves towards row 1 and row 8 are listed in their order.
    {"Kings",
     {"- . - . - . - .", ". - . R . - . -", "- . - . - . B .", ". - . r . - . -",  //
      "- . R . - . - .", ". b . - . - . -", "- . - . B . - .", ". - . - . - . -"}},
    // Two red men can capture, one of them in two directions.
    {"Captures",
     {"- . - . - . - .", ". - . r . - . -", "- . b . b . - .", ". - . - . - . -",  //
      "- . r . - . - .", ". b . - . - . -", "- . - . - . - .", ". - . b . - . -"}},
    // A man one step from crowning, and one that would be taken.
    {"Crowning",
     {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . b . - . -",  //
      "- . - . r . - .", ". - . - . - . -", "r . - . - . - .", ". - . b . - . b"}},
    // Red's man has jumped to (4,4) and can go on over (5,3) or over (5,5).
    {"Multiple capture",
     {"- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . r . - . -",  //
      "- . b . b . - .", ". - . - . - . -", "- . - . b . - .", ". - . - . - . -"},
     4,
     4},
};

class MirrorProperty : public testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorProperty, BluePlaysTheMirrorOfRedsMove) {
  const MirrorCase& c = GetParam();
  const std::vector<std::string> blue = Mirrored(c.red);
  for (const char* cycling : {"Off", "On"}) {
    SCOPED_TRACE(cycling);
    const Choice asRed = ChooseOn(c.red, RedSide, RookieOpponent, 1, cycling, c.landingRow, c.landingCol);
    const Choice asBlue = ChooseOn(blue, BlueSide, RookieOpponent, 1, cycling,
                                   c.landingRow ? 9 - c.landingRow : 0, c.landingCol ? 9 - c.landingCol : 0);
    EXPECT_EQ(asBlue.move, Mirrored(asRed.move));
    // The palette flows the same, one step per candidate.
    EXPECT_EQ(asBlue.palette, asRed.palette);
  }
  // The Randomizer, drawing the same numbers, takes the same place in the list.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const Choice asRed =
        ChooseOn(c.red, RedSide, RandomizerOpponent, seed, "Off", c.landingRow, c.landingCol);
    const Choice asBlue = ChooseOn(blue, BlueSide, RandomizerOpponent, seed, "Off",
                                   c.landingRow ? 9 - c.landingRow : 0, c.landingCol ? 9 - c.landingCol : 0);
    EXPECT_EQ(asBlue.move, Mirrored(asRed.move)) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, MirrorProperty, testing::ValuesIn(kBoards), [](const auto& info) {
  std::string name;
  for (const char ch : std::string(info.param.name))
    if (ch != ' ') name += ch;
  return name;
});

TEST(MirrorProperty, HoldsOnRandomBoards) {
  std::mt19937 random(2026);
  int tried = 0;
  while (tried < 300) {
    const std::vector<std::string> red = RandomBoard(random);
    TestGame probe;
    probe.SetBoard(red);
    probe.game.SideToMove = RedSide;
    ListCandidateMoves(probe.game);
    if (ActiveMoves(probe.game).empty()) continue;
    ++tried;
    for (const int opponent : {RookieOpponent, RandomizerOpponent}) {
      const auto seed = static_cast<std::uint32_t>(tried);
      const MoveEntry asRed = ChooseOn(red, RedSide, opponent, seed, "Off").move;
      const MoveEntry asBlue = ChooseOn(Mirrored(red), BlueSide, opponent, seed, "Off").move;
      ASSERT_EQ(asBlue, Mirrored(asRed)) << "opponent " << opponent << " on\n" << testing::PrintToString(red);
    }
  }
}

}  // namespace
