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

class SwitchToComputer : public testing::TestWithParam<int> {};

TEST_P(SwitchToComputer, DuringRedsTurnTheComputerMovesAtOnce) {
  MenuGame g;
  g.screen.SeedRandom(17);
  g.game.SideToMove = RedSide;
  g.game.SideWaiting = BlueSide;
  const int presses = GetParam();
  PlayOn(g, Then(Then({kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeyDown},
                      std::vector<std::string>(presses, kKeyEnter)),
                 {kKeyLeft, kKeyEnter}));
  EXPECT_EQ(g.game.Settings.OpponentType, 1 + presses);
  // Red made one opening move without another key, and blue is to move.
  int redMenOnRow4 = 0;
  for (int col = 1; col <= 8; ++col) redMenOnRow4 += g.game.BoardGrid(4, col) == RedMan;
  EXPECT_EQ(redMenOnRow4, 1);
  EXPECT_EQ(g.game.SideToMove, BlueSide);
  EXPECT_EQ(g.game.MenuResult, 0);
  EXPECT_TRUE(g.game.MenuBackdrop.Empty());
}

INSTANTIATE_TEST_SUITE_P(RookieOrRandomizer, SwitchToComputer, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Rookie" : "Randomizer"; });

TEST(MenuInPlay, APiecePickedUpBeforeTheComputerTakesOverLosesItsFrame) {
  MenuGame g;
  g.game.SideToMove = RedSide;
  g.game.SideWaiting = BlueSide;
  // Red picks up the man on (3, 1), then hands the turn to "Rookie", which moves another man.
  PlayOn(g, {kKeyDown, kKeyDown, kKeySpace, kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyLeft,
             kKeyEnter});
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
