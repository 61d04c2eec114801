#include "core/game_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/core_test_support.h"
#include "tests/support/input_script.h"

namespace {

// The box's block and its frame one pixel outside it.
constexpr int kLeft = 133, kTop = 184, kRight = 371, kBottom = 296;

const std::vector<std::string> kFinalBoard = {
    "- . - . - . - .", ". - . - . - . -", "- . r . - . - .", ". - . - . - . -",  //
    "- . r . R . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"};

TEST(AnnounceWinner, ShowsTheWinnerInItsColourAndWaitsForAKey) {
  struct Case {
    int loser;
    std::string text;
    int colour;
  };
  for (const Case& c : std::vector<Case>{{BlueSide, "Red Wins!!", 12}, {RedSide, "Blue Wins!!", 14}}) {
    SCOPED_TRACE(c.text);
    TestGame t;
    ShowBoard(t, kFinalBoard);
    t.game.SideToMove = c.loser;
    EXPECT_THROW(AnnounceWinner(t.game), ScriptEnded);

    EXPECT_TRUE(ShowsText(t.screen, 15, 28, c.text, c.colour));
    EXPECT_TRUE(ShowsText(t.screen, 18, 20, "Press any key to continue.", kOutlineColour));
    // The rest of the box is cleared to colour 0; only the two lines of text are drawn in it.
    const int textPixels = CountColour(t.screen, kLeft, kTop, kRight, kBottom, c.colour) +
                           CountColour(t.screen, kLeft, kTop, kRight, kBottom, kOutlineColour);
    EXPECT_EQ(CountColour(t.screen, kLeft, kTop, kRight, kBottom, 0) + textPixels, 239 * 113);
    EXPECT_EQ(CountColour(t.screen, kLeft, kTop, kRight, kBottom, 12 + 14 - c.colour), 0);
    // The frame in colour 11 runs one pixel outside the block.
    EXPECT_EQ(CountColour(t.screen, kLeft - 1, kTop - 1, kRight + 1, kTop - 1, kOutlineColour), 241);
    EXPECT_EQ(CountColour(t.screen, kLeft - 1, kBottom + 1, kRight + 1, kBottom + 1, kOutlineColour), 241);
    EXPECT_EQ(CountColour(t.screen, kLeft - 1, kTop - 1, kLeft - 1, kBottom + 1, kOutlineColour), 115);
    EXPECT_EQ(CountColour(t.screen, kRight + 1, kTop - 1, kRight + 1, kBottom + 1, kOutlineColour), 115);
    EXPECT_FALSE(t.game.GameOver);
  }
}

TEST(AnnounceWinner, AnyKeyClosesItAndLeavesTheScreenExactlyAsItWas) {
  for (const std::string& key :
       {kKeySpace, kKeyEsc, kKeyUp, std::string("x"), kKeyOther, kKeyOtherCharacter}) {
    SCOPED_TRACE(::testing::Message() << "key " << int(key.back()));
    TestGame t;
    ShowBoard(t, kFinalBoard);
    t.game.SideToMove = BlueSide;
    const Frame before = t.screen.Pixels();
    t.display.AddKeys({key}, 50);

    AnnounceWinner(t.game);

    EXPECT_TRUE(t.game.GameOver);
    EXPECT_TRUE(t.screen.Pixels() == before);
    EXPECT_TRUE(t.game.PopupBackdrop.Empty());
    // Drawing reaches the whole screen again.
    EXPECT_EQ(t.screen.ClipRegion().x1, 0);
    EXPECT_EQ(t.screen.ClipRegion().y2, kScreenHeight - 1);
    EXPECT_TRUE(t.display.ScriptUsedUp());
  }
}

TEST(AnnounceWinner, AClickClosesItButAMoveOrTheWheelDoesNot) {
  TestGame t;
  ShowBoard(t, kFinalBoard);
  t.game.SideToMove = BlueSide;
  const Frame before = t.screen.Pixels();
  AddInputs(t.display, {PointAt(200, 200), WheelUp(), Click(600, 400)}, 20);

  AnnounceWinner(t.game);

  EXPECT_TRUE(t.game.GameOver);
  EXPECT_TRUE(t.screen.Pixels() == before);
  EXPECT_TRUE(t.display.ScriptUsedUp()) << "the box closed before the click";
}

TEST(AnnounceWinner, ThePaletteRotatesWhileWaitingOnlyWithCyclingOn) {
  for (const std::string cycling : {"On", "Off"}) {
    SCOPED_TRACE(cycling);
    TestGame t;
    ShowBoard(t, kFinalBoard);
    for (int k = 1; k <= 10; ++k) t.game.PaletteTable[k] = 4 * k;
    t.screen.ApplyPalette(t.game.PaletteTable);
    const ColourTable start = t.game.PaletteTable;
    t.game.Settings.PaletteCycling = cycling;
    t.game.SideToMove = RedSide;
    // The key arrives at the fourth poll of the wait.
    t.display.AddKeyAtPoll(t.display.Polls() + 4, kKeySpace);

    AnnounceWinner(t.game);

    if (cycling == "On") {
      // Four steps: entry 1 now holds what entry 5 held.
      EXPECT_EQ(t.game.PaletteTable[1], start[5]);
      EXPECT_EQ(t.game.PaletteTable[10], start[4]);
    } else {
      EXPECT_EQ(t.game.PaletteTable, start);
    }
    EXPECT_EQ(t.screen.ShownPalette(), t.game.PaletteTable);
  }
}

// The draw boxes take the winner box's place, frame and prompt line; their lines are centred as
// the winner box's are.
TEST(DrawBoxes, ShowTheirLinesInTheWinnerBoxAndLeaveTheScreenAsItWas) {
  struct Line {
    int row;
    int column;
    std::string text;
    int colour;
  };
  struct Case {
    const char* name;
    std::function<void(Game&)> show;
    std::vector<Line> lines;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"Drawn Game",
       AnnounceDraw,
       {{15, 28, "Drawn Game", kOutlineColour}, {18, 20, "Press any key to continue.", kOutlineColour}},
       true},
      {"red refuses",
       [](Game& game) { ShowDrawRefused(game, RedSide); },
       {{15, 27, "Red plays on", 12}, {18, 20, "Press any key to continue.", kOutlineColour}},
       false},
      {"blue refuses",
       [](Game& game) { ShowDrawRefused(game, BlueSide); },
       {{15, 27, "Blue plays on", 14}, {18, 20, "Press any key to continue.", kOutlineColour}},
       false},
      {"blue offers red",
       [](Game& game) { AskToAcceptDraw(game, BlueSide, true); },
       {{15, 24, "Blue offers a draw.", 14},
        {17, 26, "Red: d accepts,", kOutlineColour},
        {18, 22, "any other key plays on.", kOutlineColour}},
       false},
      {"the computer offers",
       [](Game& game) { AskToAcceptDraw(game, RedSide, false); },
       {{15, 24, "Red offers a draw.", 12},
        {17, 28, "d accepts,", kOutlineColour},
        {18, 22, "any other key plays on.", kOutlineColour}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    ShowBoard(t, kFinalBoard);
    const Frame before = t.screen.Pixels();
    EXPECT_THROW(c.show(t.game), ScriptEnded);
    int textPixels = 0;
    for (const Line& line : c.lines) {
      EXPECT_TRUE(ShowsText(t.screen, line.row, line.column, line.text, line.colour)) << line.text;
      // Every line lies inside the box.
      EXPECT_GE((line.column - 1) * 8, kLeft);
      EXPECT_LE((line.column - 1 + static_cast<int>(line.text.size())) * 8 - 1, kRight);
    }
    for (const int colour : {12, 14, kOutlineColour})
      textPixels += CountColour(t.screen, kLeft, kTop, kRight, kBottom, colour);
    EXPECT_EQ(CountColour(t.screen, kLeft, kTop, kRight, kBottom, 0) + textPixels, 239 * 113);
    EXPECT_EQ(CountColour(t.screen, kLeft - 1, kTop - 1, kRight + 1, kTop - 1, kOutlineColour), 241);
    EXPECT_EQ(CountColour(t.screen, kLeft - 1, kTop - 1, kLeft - 1, kBottom + 1, kOutlineColour), 115);

    TestGame closed;
    ShowBoard(closed, kFinalBoard);
    closed.display.AddKeys({"x"}, 5);
    c.show(closed.game);
    EXPECT_TRUE(closed.screen.Pixels() == before);
    EXPECT_TRUE(closed.game.PopupBackdrop.Empty());
    EXPECT_EQ(closed.screen.ClipRegion().x1, 0);
    EXPECT_EQ(closed.game.GameOver, c.ends);
  }
}

}  // namespace
