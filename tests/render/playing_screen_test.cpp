/*
 * Draws the playing screen, or one part of it, on a test game and checks the result by counting
 * coloured pixels and comparing squares with stored images. Tests of the whole screen go through
 * one seeded helper, so speckles and other random drawing repeat from run to run. Two helpers
 * carry most checks: one counts the gaps in a box outline, the other compares all 64 squares with
 * the board grid. SetUpBoard and DrawFrameBands are also called alone on a fresh game, and
 * scripted clock readings test how drawing time sets DelayCount.
 */
#include "render/playing_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/square_images.h"
#include "tests/support/test_game.h"

namespace {

// Row 1 comes first, as on screen. A dot is a light square, a dash an empty playable one, and r
// and b are red and blue men.
const std::vector<std::string> kStartingPosition = {
    "r . r . r . r .", ". r . r . r . r", "r . r . r . r .", ". - . - . - . -",
    "- . - . - . - .", ". b . b . b . b", "b . b . b . b .", ". b . b . b . b",
};

// The playing screen as start-up draws it, with the random numbers fixed.
void DrawSeededPlayingScreen(TestGame& t) {
  // Seeding has to come before the drawing, which uses up random numbers as it goes.
  t.screen.SeedRandom(2024);
  DrawPlayingScreen(t.game);
}

// Pixels of the outline box (x1, y1)-(x2, y2) that do not have `colour`.
int OutlineMisses(const ScreenServices& screen, int x1, int y1, int x2, int y2, int colour) {
  // The vertical sides leave out the corner rows, so each corner counts once: a 61 by 58 square
  // outline has 2 * 61 + 2 * 56 = 234 pixels. The box must be at least two pixels wide and high,
  // or its sides would be counted twice.
  const int perimeter = 2 * (x2 - x1 + 1) + 2 * (y2 - y1 - 1);
  const int hits = CountColour(screen, x1, y1, x2, y1, colour) + CountColour(screen, x1, y2, x2, y2, colour) +
                   CountColour(screen, x1, y1 + 1, x1, y2 - 1, colour) +
                   CountColour(screen, x2, y1 + 1, x2, y2 - 1, colour);
  return perimeter - hits;
}

// Every playable square shows its cell's image inside a white outline; every light square is black.
void ExpectBoardShows(const TestGame& t) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      SCOPED_TRACE("square (" + std::to_string(row) + "," + std::to_string(col) + ")");
      const int x0 = SquareX(col);
      const int y0 = SquareY(row);
      if (IsPlayable(row, col)) {
        // Squares are 60 by 57 pixels apart but their outlines measure 61 by 58, so neighbours
        // share a line. The image fills the 59 by 56 pixels within, starting one pixel in.
        EXPECT_EQ(OutlineMisses(t.screen, x0, y0, x0 + 60, y0 + 57, 11), 0);
        EXPECT_TRUE(ShowsImage(t.screen, x0 + 1, y0 + 1, SquareImageFor(t.game, t.game.BoardGrid(row, col))));
      } else {
        EXPECT_EQ(CountColour(t.screen, x0 + 1, y0 + 1, x0 + 59, y0 + 56, 0), 59 * 56);
      }
    }
  }
}

TEST(PlayingScreen, StartsWithTheMenOnTheDarkSquaresOnly) {
  TestGame t;
  // Set beforehand so that the check below shows the drawing clears it.
  t.game.GameOver = true;
  DrawSeededPlayingScreen(t);
  EXPECT_EQ(t.BoardText(), kStartingPosition);
  EXPECT_FALSE(t.game.GameOver);
  ExpectBoardShows(t);
  EXPECT_TRUE(ShowsImage(t.screen, 13, 13, t.game.RedManImage));     // square (1, 1)
  EXPECT_TRUE(ShowsImage(t.screen, 433, 412, t.game.BlueManImage));  // square (8, 8)
  EXPECT_EQ(OutlineMisses(t.screen, 12, 12, 492, 468, 11), 0);       // the board frame
  EXPECT_EQ(t.screen.ClipRegion().x2, 639);
  EXPECT_EQ(t.screen.ClipRegion().y2, 479);
}

// Compares the start-up image with design 3 painted alone at (13, 13), the inside of square (1,
// 1). The first game is not seeded, so the match relies on this design using no random numbers.
TEST(PlayingScreen, TheBoardStartsWithTheVertigoDesign) {
  TestGame painted;
  MakeSquareImages(painted.game, 3, 13, 13);
  TestGame t;
  DrawSeededPlayingScreen(t);
  EXPECT_EQ(t.game.EmptySquareImage.pixels, painted.game.EmptySquareImage.pixels);
}

TEST(PlayingScreen, BandsFrameTheThreePanelsAndTheEdgesStayBlack) {
  TestGame t;
  DrawSeededPlayingScreen(t);
  const ScreenServices& s = t.screen;
  EXPECT_EQ(CountColour(s, 0, 0, 639, 1, 0), 2 * 640);  // pixel rows 0 and 1
  EXPECT_EQ(CountColour(s, 0, 0, 1, 479, 0), 2 * 480);  // pixel columns 0 and 1
  EXPECT_EQ(OutlineMisses(s, 2, 2, 502, 479, 10), 0);
  EXPECT_EQ(OutlineMisses(s, 11, 11, 493, 470, 1), 0);
  EXPECT_EQ(OutlineMisses(s, 512, 11, 630, 231, 1), 0);
  EXPECT_EQ(OutlineMisses(s, 503, 240, 639, 479, 10), 0);
  EXPECT_EQ(OutlineMisses(s, 512, 249, 630, 470, 1), 0);
  // Row 240 is both panels' outermost band; the second bands lie on either side of it.
  EXPECT_EQ(OutlineMisses(s, 503, 2, 639, 240, 10), 0);
  // Each band lies one pixel further in, so the upper panel's second band ends at row 239 and the
  // lower one's starts at row 241. From 504 to 638 is 135 pixels.
  EXPECT_EQ(CountColour(s, 504, 239, 638, 239, 9), 135);
  EXPECT_EQ(CountColour(s, 504, 241, 638, 241, 9), 135);
}

TEST(PlayingScreen, SidePanelsShowRingsInTheRampAndWhite) {
  TestGame t;
  DrawSeededPlayingScreen(t);
  for (int panel = 0; panel < 2; ++panel) {
    SCOPED_TRACE(panel == 0 ? "upper panel" : "lower panel");
    // These limits lie just inside the innermost band: rows 11 and 231 frame the upper panel, rows
    // 249 and 470 the lower one.
    const int top = panel == 0 ? 12 : 250;
    const int bottom = panel == 0 ? 230 : 469;
    for (int colour = 1; colour <= 11; ++colour) {
      EXPECT_GT(CountColour(t.screen, 513, top, 629, bottom, colour), 0) << "colour " << colour;
    }
    // The other side's crown colours appear nowhere in this panel.
    const int otherBright = panel == 0 ? 14 : 12;
    // Ten pixels more at top and bottom take in the bands as well: rows 2 to 240 for the upper
    // panel, 240 to 479 for the lower.
    EXPECT_EQ(CountColour(t.screen, 503, top - 10, 639, bottom + 10, otherBright), 0);
    EXPECT_EQ(CountColour(t.screen, 503, top - 10, 639, bottom + 10, otherBright + 1), 0);
  }
}

TEST(PlayingScreen, CrownsAreSpeckledInTheirSidesColours) {
  TestGame t;
  DrawSeededPlayingScreen(t);
  struct Crown {
    const char* name;
    int y;
    int bright;
  };
  // The dark colour is the bright one plus 1: 12 and 13 for red, 14 and 15 for blue.
  for (const Crown& crown : {Crown{"red", 60, 12}, Crown{"blue", 300, 14}}) {
    SCOPED_TRACE(crown.name);
    const int x = 535;
    const int y = crown.y;
    // A block well inside the outline, below the notches and above the base.
    const int inside = 61 * 19;
    // The block starts one row below the middle notch at y + 50. It holds 61 * 19 = 1159 pixels,
    // so each colour needs at least 290 of them.
    const int bright = CountColour(t.screen, x + 5, y + 51, x + 65, y + 69, crown.bright);
    const int dark = CountColour(t.screen, x + 5, y + 51, x + 65, y + 69, crown.bright + 1);
    EXPECT_EQ(bright + dark, inside);  // the fill covered the rings
    EXPECT_GT(bright, inside / 4);
    EXPECT_GT(dark, inside / 4);
    // The dark colour comes from the fill only, so it lies within the crown's outline.
    const int panelTop = y - 58;
    // Equal counts for the panel and for the crown's own box mean that no dark pixel leaked out of
    // the outline.
    EXPECT_EQ(CountColour(t.screen, 503, panelTop, 639, panelTop + 237, crown.bright + 1),
              CountColour(t.screen, x + 2, y + 31, x + 70, y + 81, crown.bright + 1));
    // The outline keeps the bright colour.
    EXPECT_EQ(t.screen.PixelAt(x + 1, y + 60), crown.bright);
    EXPECT_EQ(t.screen.PixelAt(x + 71, y + 60), crown.bright);
    EXPECT_EQ(t.screen.PixelAt(x + 36, y + 50), crown.bright);  // the middle notch
  }
}

TEST(SetUpBoard, RestoresTheStartingPositionWhateverTheBoardShowed) {
  TestGame t;
  // DrawPlayingScreen does not run here, so the images that the squares are compared with must be
  // made first.
  t.MakeSquareImages();
  t.SetBoard({
      "- . - . - . R .",
      ". - . - . - . -",
      "- . - . b . - .",
      ". - . - . - . -",
      "- . r . - . - .",
      ". - . - . - . -",
      "- . - . - . B .",
      ". - . - . - . -",
  });
  t.game.GameOver = true;
  // A new game gives blue the turn, so red here would reveal an unwanted reset.
  t.game.SideToMove = RedSide;
  // Square (4, 4) is empty in the starting position, so this shows that empty squares and their
  // outlines are repainted too.
  t.screen.FillBox(SquareX(4), SquareY(4), SquareX(4) + 60, SquareY(4) + 57, 5);  // a scribbled square
  t.screen.SetPixel(SquareX(2) + 30, SquareY(1) + 30, 7);                         // a light square
  SetUpBoard(t.game);
  EXPECT_EQ(t.BoardText(), kStartingPosition);
  EXPECT_FALSE(t.game.GameOver);
  EXPECT_EQ(t.game.SideToMove, RedSide);  // the turn is the new-game action's business
  // Light squares are left alone, so the stray pixel survives.
  EXPECT_EQ(t.screen.PixelAt(SquareX(2) + 30, SquareY(1) + 30), 7);
  EXPECT_EQ(OutlineMisses(t.screen, 12, 12, 492, 468, 11), 0);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      const int x0 = SquareX(col);
      const int y0 = SquareY(row);
      EXPECT_EQ(OutlineMisses(t.screen, x0, y0, x0 + 60, y0 + 57, 11), 0) << row << "," << col;
      EXPECT_TRUE(ShowsImage(t.screen, x0 + 1, y0 + 1, SquareImageFor(t.game, t.game.BoardGrid(row, col))))
          << row << "," << col;
    }
  }
}

// The call's corners lie one pixel outside the first outline. Outline j runs from (x1 + j, y1 + j)
// to (x2 - j, y2 - j) in colour 11 - j, so x1 = 1 gives 2 for the outermost and 11 for the
// innermost.
struct BandsCase {
  int x1, y1, x2, y2;                      // the call
  int outerX1, outerY1, outerX2, outerY2;  // colour 10
  int innerX1, innerY1, innerX2, innerY2;  // colour 1
};

TEST(DrawFrameBands, TenOutlinesFromColourTenOutsideToOneInside) {
  const BandsCase cases[] = {
      {1, 1, 503, 480, 2, 2, 502, 479, 11, 11, 493, 470},
      {502, 1, 640, 241, 503, 2, 639, 240, 512, 11, 630, 231},
      {502, 239, 640, 480, 503, 240, 639, 479, 512, 249, 630, 470},
  };
  for (const BandsCase& c : cases) {
    SCOPED_TRACE("DrawFrameBands(" + std::to_string(c.x1) + ", " + std::to_string(c.y1) + ", " +
                 std::to_string(c.x2) + ", " + std::to_string(c.y2) + ")");
    TestGame t;
    DrawFrameBands(t.game, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(OutlineMisses(t.screen, c.outerX1, c.outerY1, c.outerX2, c.outerY2, 10), 0);
    EXPECT_EQ(OutlineMisses(t.screen, c.innerX1, c.innerY1, c.innerX2, c.innerY2, 1), 0);
    // Across the left band at mid-height: colours 10 down to 1, nothing outside or inside.
    const int midY = (c.y1 + c.y2) / 2;
    EXPECT_EQ(t.screen.PixelAt(c.x1, midY), 0);
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(t.screen.PixelAt(c.x1 + j, midY), 11 - j) << "band " << j;
    EXPECT_EQ(t.screen.PixelAt(c.x1 + 11, midY), 0);
    // Only the ten outlines were drawn.
    int drawn = 0;
    for (int colour = 1; colour <= 10; ++colour) drawn += CountColour(t.screen, 0, 0, 639, 479, colour);
    int expected = 0;
    for (int j = 1; j <= 10; ++j) {
      // The outlines nest without touching, so their lengths simply add up. For the first case and
      // j = 1, w is 501 and h is 478, which gives 1002 + 952 = 1954 pixels.
      const int w = (c.x2 - j) - (c.x1 + j) + 1;
      const int h = (c.y2 - j) - (c.y1 + j) + 1;
      expected += 2 * w + 2 * (h - 2);
    }
    EXPECT_EQ(drawn, expected);
  }
}

struct CalibrationCase {
  const char* name;
  double t0, t1;
  int before, after;
};

// A drawing time below 4.25 seconds sets DelayCount to 3000 whatever it was; from 4.25 seconds on
// it keeps its value. The limit is exact in binary, so rounding cannot blur that case. Clock
// readings are seconds since midnight: from 86399.5 to 0.75 the second is smaller, though only
// 1.25 seconds have passed.
TEST(PlayingScreen, DrawingTimeSetsTheAnimationPace) {
  const CalibrationCase cases[] = {
      {"fast", 36000.0, 36001.0, 0, 3000},
      {"fast after a fast title", 36000.0, 36004.2, 5000, 3000},
      {"exactly 4.25 seconds", 36000.0, 36004.25, 0, 0},
      {"exactly 4.25 seconds after a fast title", 36000.0, 36004.25, 5000, 5000},
      {"slow", 36000.0, 36030.0, 0, 0},
      {"across midnight", 86399.5, 0.75, 0, 3000},
      {"across midnight after a fast title", 86399.5, 0.75, 5000, 3000},
  };
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    t.game.DelayCount = c.before;
    // The two readings must be in place before the drawing starts, as their difference is the
    // drawing time.
    t.display.ScriptClockReadings({c.t0, c.t1});
    DrawSeededPlayingScreen(t);
    EXPECT_EQ(t.game.DelayCount, c.after);
  }
}

}  // namespace
