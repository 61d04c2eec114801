// The computer's turns as the main loop runs them: red moves by itself, a multiple capture is chosen
// jump by jump, and the blue player's cursor then blinks where red's piece landed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_loop.h"
#include "tests/opponent/opponent_fixtures.h"
#include "tests/support/test_game.h"

namespace {

struct Case {
  const char* what;
  int opponent;
  const char* before;
  const char* after;
};

// Red's man on (2,2) jumps (3,3) and lands on (4,4), from where it must jump again.
// For the Rookie both further jumps are open: towards (6,2), a safe square, listed first, and
// towards (6,6), where the blue man on (7,5) could take it back; the Rookie keeps the first.
const std::vector<Case> kCases = {
    {"Rookie", RookieOpponent, R"(
- . - . - . - .
. r . - . - . -
- . b . - . - .
. - . - . - . -
- . b . b . - .
. - . - . - . -
- . - . b . - .
. - . - . - . -
)",
     R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . b . - .
. r . - . - . -
- . - . b . - .
. - . - . - . -
)"},
    {"Randomizer", RandomizerOpponent, R"(
- . - . - . - .
. r . - . - . -
- . b . - . - .
. - . - . - . -
- . b . - . - .
. - . - . - . -
- . - . b . - .
. - . - . - . -
)",
     R"(
- . - . - . - .
. - . - . - . -
- . - . - . - .
. - . - . - . -
- . - . - . - .
. r . - . - . -
- . - . b . - .
. - . - . - . -
)"},
};

std::vector<std::string> BoardOf(const char* text) {
  TestGame t;
  t.SetBoard(text);
  return t.BoardText();
}

TEST(ComputerInGameLoop, PlaysAMultipleCaptureJumpByJumpThenTheCursorBlinksOnItsLandingSquare) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.MakeSquareImages();
    t.SetBoard(c.before);
    t.game.Settings.OpponentType = c.opponent;
    t.game.SideToMove = RedSide;
    t.game.SideWaiting = BlueSide;
    t.screen.SeedRandom(99);
    // Red moves without a key; blue's turn then polls: three empty polls end the run, after the
    // third blink of the cursor frame.
    t.display.SetQuietPollLimit(2);
    EXPECT_THROW(GameLoop(t.game), ScriptEnded);

    EXPECT_EQ(t.BoardText(), BoardOf(c.after));
    EXPECT_EQ(t.game.SideToMove, BlueSide) << "the turn passes only after the last jump";
    EXPECT_EQ(t.game.CursorRow, 6);
    EXPECT_EQ(t.game.CursorCol, 2);
    // The top side of (6,2)'s outline carries the blinking frame in blue.
    const int frame = t.screen.PixelAt(SquareX(2) + 30, SquareY(6));
    EXPECT_TRUE(frame == BrightColour(BlueSide) || frame == DarkColour(BlueSide)) << frame;
    // The man stands on its landing square in its own image.
    EXPECT_TRUE(ShowsImage(t.screen, SquareX(2) + 1, SquareY(6) + 1, t.game.RedManImage));
  }
}

}  // namespace
