// The menu as the turn loop opens it: on Esc during a human's input and after a win.
#include <gtest/gtest.h>

#include "core/game_loop.h"
#include "tests/screens/menu_game.h"

namespace {

std::vector<std::string> Then(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Plays from the current state on `keys` until the game waits for a key that does not come.
void PlayOn(MenuGame& g, const std::vector<std::string>& keys) {
  g.display.AddKeys(keys);
  EXPECT_THROW(GameLoop(g.game), ScriptEnded);
}

const std::vector<std::string> kStartPosition{
    "r . r . r . r .",  //
    ". r . r . r . r",  //
    "r . r . r . r .",  //
    ". - . - . - . -",  //
    "- . - . - . - .",  //
    ". b . b . b . b",  //
    "b . b . b . b .",  //
    ". b . b . b . b",  //
};

TEST(MenuInPlay, EscDuringTheDestinationPassThenContinueKeepsTheSelection) {
  MenuGame g;
  // From (1, 1) to the blue man on (6, 2), pick it up, open and leave the menu, set it down on (5, 1).
  PlayOn(g, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeySpace, kKeyEsc, kKeyEnter,
             kKeyUp, kKeyLeft, kKeySpace});
  EXPECT_EQ(g.game.BoardGrid(5, 1), BlueMan);
  EXPECT_EQ(g.game.BoardGrid(6, 2), EmptySquare);
  EXPECT_EQ(g.game.SideToMove, RedSide);
  EXPECT_TRUE(g.SquareShowsCell(5, 1));
  EXPECT_TRUE(g.SquareShowsCell(6, 2));
}

struct ComputerCase {
  const char* name;
  int presses;  // of "Opponent Type", starting from "Human"
  int opponent;
};

class SwitchToComputer : public testing::TestWithParam<ComputerCase> {};

TEST_P(SwitchToComputer, DuringRedsTurnTheComputerMovesAtOnce) {
  MenuGame g;
  g.screen.SeedRandom(17);
  g.game.SideToMove = RedSide;
  g.game.SideWaiting = BlueSide;
  const int presses = GetParam().presses;
  PlayOn(g, Then(Then({kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeyDown},
                      std::vector<std::string>(static_cast<std::size_t>(presses), kKeyEnter)),
                 {kKeyLeft, kKeyEnter}));
  EXPECT_EQ(g.game.Settings.OpponentType, GetParam().opponent);
  // Red made one opening move without another key, and blue is to move.
  int redMenOnRow4 = 0;
  for (int col = 1; col <= 8; ++col) redMenOnRow4 += g.game.BoardGrid(4, col) == RedMan;
  EXPECT_EQ(redMenOnRow4, 1);
  EXPECT_EQ(g.game.SideToMove, BlueSide);
  EXPECT_EQ(g.game.MenuResult, 0);
  EXPECT_TRUE(g.game.MenuBackdrop.Empty());
}

INSTANTIATE_TEST_SUITE_P(EveryComputerOpponent, SwitchToComputer,
                         testing::Values(ComputerCase{"Rookie", 1, RookieOpponent},
                                         ComputerCase{"Randomizer", 2, RandomizerOpponent},
                                         ComputerCase{"Apprentice", 3, ApprenticeOpponent},
                                         ComputerCase{"Club", 4, ClubOpponent},
                                         ComputerCase{"Expert", 5, ExpertOpponent},
                                         ComputerCase{"Master", 6, MasterOpponent}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuInPlay, APiecePickedUpBeforeTheComputerTakesOverLosesItsFrame) {
  MenuGame g;
  g.game.SideToMove = RedSide;
  g.game.SideWaiting = BlueSide;
  // Red picks up the man on (3, 1), then hands the turn to "Rookie", which moves another man.
  PlayOn(g, {kKeyDown, kKeyDown, kKeySpace, kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeyDown, kKeyEnter,
             kKeyLeft, kKeyEnter});
  ASSERT_EQ(g.game.SideToMove, BlueSide);
  ASSERT_EQ(g.game.BoardGrid(3, 1), RedMan) << "the computer moved the picked-up man itself";
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) {
        EXPECT_TRUE(g.SquareShowsCell(row, col)) << "square " << row << "," << col;
      }
    }
  }
}

struct RedrawCase {
  const char* name;
  std::vector<std::string> toPiece;  // from (1, 1) to a blue man, which Space then picks up
  int row, col;
  std::vector<std::string> menu;  // from Esc to Continue Game
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class SelectionAfterRedraw : public testing::TestWithParam<RedrawCase> {};

// On the k-th ring (1..4) of the selection frame of the square whose corner is (x, y).
bool OnSelectionFrame(int x, int y, int px, int py) {
  for (int k = 1; k <= 4; ++k) {
    const int left = x + k, top = y + k, right = x + kSquareWidth - k, bottom = y + kSquareHeight - k;
    const bool vertical = (px == left || px == right) && py >= top && py <= bottom;
    const bool horizontal = (py == top || py == bottom) && px >= left && px <= right;
    if (vertical || horizontal) return true;
  }
  return false;
}

TEST_P(SelectionAfterRedraw, APiecePickedUpShowsItsFrameWhenPlayResumes) {
  const RedrawCase& c = GetParam();
  MenuGame g;
  PlayOn(g, Then(Then(c.toPiece, {kKeySpace}), c.menu));
  ASSERT_EQ(g.game.InputPass, 2) << "the piece is still picked up";
  // The square shows its piece under a frame in blue's bright colour, as a fresh pick-up draws it.
  const int x = SquareX(c.col), y = SquareY(c.row);
  const SpriteImage& man = SquareImageFor(g.game, BlueMan);
  int wrong = 0;
  for (int py = y + 1; py < y + kSquareHeight; ++py) {
    for (int px = x + 1; px < x + kSquareWidth; ++px) {
      const int want =
          OnSelectionFrame(x, y, px, py) ? BrightColour(BlueSide) : man.At(px - x - 1, py - y - 1);
      wrong += g.screen.PixelAt(px, py) != want;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The rest of the redraw is untouched: every other playable square shows its cell.
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if (IsPlayable(row, col) && !(row == c.row && col == c.col)) {
        EXPECT_TRUE(g.SquareShowsCell(row, col)) << "square " << row << "," << col;
      }
}

const std::vector<std::string> kToSixFour{kKeyDown, kKeyDown,  kKeyDown,  kKeyDown,
                                          kKeyDown, kKeyRight, kKeyRight, kKeyRight};
const std::vector<std::string> kToSixTwo{kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight};

INSTANTIATE_TEST_SUITE_P(
    Redraws, SelectionAfterRedraw,
    testing::Values(
        // (6, 4) lies in the help box's redraw area; the key closes the box, Up Up Enter continues.
        RedrawCase{"HowToPlay",
                   kToSixFour,
                   6,
                   4,
                   {kKeyEsc, kKeyDown, kKeyDown, kKeyEnter, "a", kKeyUp, kKeyUp, kKeyEnter}},
        // The board design chooser redraws every square even when closed at once; Left goes back to
        // the game menu.
        RedrawCase{
            "BoardDesign", kToSixTwo, 6, 2, {kKeyEsc, kKeyRight, kKeyEnter, kKeySpace, kKeyLeft, kKeyEnter}},
        RedrawCase{
            "About",
            kToSixFour,
            6,
            4,
            {kKeyEsc, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, "a", kKeyUp, kKeyUp, kKeyUp, kKeyEnter}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuInPlay, AfterAWinOnlyANewGameCanBeContinued) {
  MenuGame g;
  g.SetBoard({
      "r . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . - . - .",  //
      ". - . - . - . -",  //
      "- . - . - . - .",  //
      ". - . - . - . -",  //
  });
  // Blue has no piece: the winner box, then the menu, where Continue is refused until New Game.
  PlayOn(g, {kKeySpace, kKeyEnter, kKeyDown, kKeyEnter, kKeyEnter});
  EXPECT_EQ(g.BoardText(), kStartPosition);
  EXPECT_FALSE(g.game.GameOver);
  EXPECT_EQ(g.game.SideToMove, BlueSide);
  EXPECT_TRUE(g.game.MenuBackdrop.Empty());
  EXPECT_EQ(g.game.MenuResult, 0);
}

}  // namespace
