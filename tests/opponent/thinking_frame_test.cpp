// While a searching opponent thinks, for its own move or for a hint, the cursor frame stands lit in
// the colour of the side that thinks; the Rookie's and the Randomizer's turns show nothing of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/move_rules.h"
#include "opponent/hint.h"
#include "opponent/opponent_turn.h"
#include "tests/core/core_test_support.h"

namespace {

// Remembers, for every picture shown, the colour of the whole outline of one square, or -1 when
// the outline is of several colours.
class OutlineWatch : public HeadlessDisplay {
 public:
  int x = 0;
  int y = 0;
  std::vector<int> shown;

  void Show(const Frame& frame, const ColourTable& palette, std::span<const PictureRect> changed) override {
    shown.push_back(OutlineColour(frame));
    HeadlessDisplay::Show(frame, palette, changed);
  }

 private:
  int OutlineColour(const Frame& frame) const {
    auto at = [&frame](int px, int py) { return frame[static_cast<std::size_t>(py * kScreenWidth + px)]; };
    const int colour = at(x, y);
    for (int d = 0; d <= kSquareWidth; ++d)
      if (at(x + d, y) != colour || at(x + d, y + kSquareHeight) != colour) return -1;
    for (int d = 0; d <= kSquareHeight; ++d)
      if (at(x, y + d) != colour || at(x + kSquareWidth, y + d) != colour) return -1;
    return colour;
  }
};

struct Rig {
  Rig() {
    screen.SetGraphicsMode();
    game.MasterNodesPerSecond = kMasterTestSpeed;
    SetInitialState(game);
    SetGamePalette(game);
    screen.ApplyPalette(game.PaletteTable);
    // Cycling on: every palette step the search takes shows the whole picture again, so what the
    // player sees while it thinks is on record.
    game.Settings.PaletteCycling = "On";
    TestGame board;
    board.SetBoard(kStartingRows);
    game.BoardGrid = board.game.BoardGrid;
    for (int row = 1; row <= 8; ++row)
      for (int col = 1; col <= 8; ++col) DrawSquareOutline(game, SquareX(col), SquareY(row));
  }
  // The cursor on (row, col) with its plain outline, `side` to move with its moves listed.
  void Start(int side, int row, int col) {
    game.SideToMove = side;
    game.SideWaiting = side == BlueSide ? RedSide : BlueSide;
    PutCursorOn(game, row, col);
    display.x = game.CursorX;
    display.y = game.CursorY;
    ListCandidateMoves(game);
    screen.Present();
    display.shown.clear();
  }
  int ShownIn(int colour) const {
    return static_cast<int>(std::count(display.shown.begin(), display.shown.end(), colour));
  }

  OutlineWatch display;
  ScreenServices screen{display};
  Game game{screen};
};

struct TurnCase {
  const char* name;
  int opponent;
  bool lit;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class ComputerTurnFrame : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ComputerTurnFrame, IsLitWhileASearchingOpponentThinksAndOtherwiseLeftPlain) {
  Rig rig;
  rig.game.Settings.OpponentType = GetParam().opponent;
  rig.Start(RedSide, 6, 4);  // where blue's last move left the cursor
  PlayComputerTurn(rig.game);

  if (GetParam().lit) {
    // Every picture of the search shows the frame in red's bright colour, then it is plain again.
    EXPECT_GE(rig.ShownIn(BrightColour(RedSide)), 10);
    EXPECT_EQ(rig.ShownIn(BrightColour(RedSide)) + rig.ShownIn(kOutlineColour),
              static_cast<int>(rig.display.shown.size()));
  } else {
    EXPECT_EQ(rig.ShownIn(kOutlineColour), static_cast<int>(rig.display.shown.size()));
  }
  EXPECT_TRUE(OutlineHasColour(rig.screen, SquareX(4), SquareY(6), kOutlineColour));
}

INSTANTIATE_TEST_SUITE_P(Opponents, ComputerTurnFrame,
                         ::testing::Values(TurnCase{"Master", MasterOpponent, true},
                                           TurnCase{"Expert", ExpertOpponent, true},
                                           TurnCase{"Rookie", RookieOpponent, false},
                                           TurnCase{"Randomizer", RandomizerOpponent, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HintFrame, IsLitInTheBlueSidesColourWhileMasterThinks) {
  Rig rig;
  rig.Start(BlueSide, 1, 1);
  AskForHint(rig.game);
  ASSERT_TRUE(rig.game.InputComplete) << "the hinted piece is picked up";
  EXPECT_GE(rig.ShownIn(BrightColour(BlueSide)), 10);
  EXPECT_EQ(rig.ShownIn(BrightColour(BlueSide)) + rig.ShownIn(kOutlineColour),
            static_cast<int>(rig.display.shown.size()));
  // The cursor went on to the hinted piece and left (1,1) with its plain outline.
  EXPECT_TRUE(OutlineHasColour(rig.screen, SquareX(1), SquareY(1), kOutlineColour));
}

}  // namespace
