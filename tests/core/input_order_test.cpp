// Keys and clicks that reach the game within one poll are played in the order the player gave
// them: a click and then an arrow is not the arrow and then the click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_test_support.h"
#include "tests/support/input_script.h"

namespace {

// Each group of inputs arrives within one poll; the groups come a few key-loop iterations apart.
void PlayGroups(TestGame& t, const std::vector<Inputs>& groups) {
  for (const Inputs& group : groups) {
    if (group.empty()) continue;
    AddInputs(t.display, {group.front()}, 3);
    AddInputs(t.display, Inputs(group.begin() + 1, group.end()), 0);
  }
  EXPECT_THROW(GameLoop(t.game), ScriptEnded);
  EXPECT_TRUE(t.display.ScriptUsedUp());
}

struct OrderCase {
  const char* name;
  Inputs together;
  int pass;  // the input pass the turn stands in afterwards
  int selectedRow, selectedCol;
  int cursorRow, cursorCol;
  bool menuOpen = false;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class OneBurstInOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OneBurstInOrder, PlaysEachInputWhereItCame) {
  TestGame t;
  StartOn(t, kStartingRows, BlueSide);
  PlayGroups(t, {GetParam().together});
  const OrderCase& c = GetParam();
  EXPECT_EQ(t.game.InputPass, c.pass);
  if (c.pass == 2) {
    EXPECT_EQ(t.game.SelectedRow, c.selectedRow);
    EXPECT_EQ(t.game.SelectedCol, c.selectedCol);
  }
  EXPECT_EQ(t.game.CursorRow, c.cursorRow);
  EXPECT_EQ(t.game.CursorCol, c.cursorCol);
  EXPECT_EQ(t.BoardText(), kStartingRows);
  EXPECT_EQ(!t.game.MenuBackdrop.Empty(), c.menuOpen);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, OneBurstInOrder,
    ::testing::Values(
        // The man on (6,2) is picked up, then the cursor goes one square right of it.
        OrderCase{"ClickThenRight", {ClickSquare(6, 2), kKeyRight}, 2, 6, 2, 6, 3},
        // The cursor goes right from its corner first, then the click picks the man up.
        OrderCase{"RightThenClick", {kKeyRight, ClickSquare(6, 2)}, 2, 6, 2, 6, 2},
        // Picked up and put back by the click, then Down moves on from (6,2).
        OrderCase{"TwoClicksThenDown", {ClickSquare(6, 2), ClickSquare(6, 2), kKeyDown}, 1, 0, 0, 7, 2},
        // The menu opens over the man just picked up.
        OrderCase{"ClickThenEsc", {ClickSquare(6, 4), kKeyEsc}, 2, 6, 4, 6, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A click that sets a capture down, followed at once by "u": the capture just made is taken back,
// not the opponent's move before it.
TEST(InputOrder, ASetDownClickThenUTakesBackTheMoveJustMade) {
  const Inputs first = {ClickSquare(6, 2), ClickSquare(5, 3)};   // blue (6,2)-(5,3)
  const Inputs second = {ClickSquare(3, 5), ClickSquare(4, 4)};  // red (3,5)-(4,4)
  TestGame reference;
  StartOn(reference, kStartingRows, BlueSide);
  PlayGroups(reference, {{first[0]}, {first[1]}, {second[0]}, {second[1]}});

  TestGame t;
  StartOn(t, kStartingRows, BlueSide);
  // Blue picks up its man on (5,3) and captures to (3,5), and "u" comes with the setting-down click.
  PlayGroups(
      t, {{first[0]}, {first[1]}, {second[0]}, {second[1]}, {ClickSquare(5, 3)}, {ClickSquare(3, 5), "u"}});
  EXPECT_EQ(t.BoardText(), reference.BoardText());
  EXPECT_EQ(t.game.SideToMove, BlueSide);
  EXPECT_EQ(t.game.InputPass, 1);
  EXPECT_TRUE(SquareShows(t.screen, 5, 3, t.game.BlueManImage));
  EXPECT_TRUE(SquareShows(t.screen, 4, 4, t.game.RedManImage));
  EXPECT_TRUE(SquareShows(t.screen, 3, 5, t.game.EmptySquareImage));
}

}  // namespace
