// FloodFill: bounded by the border colour and the clip region, passing every other colour.
#include <gtest/gtest.h>

#include "tests/services/raster_checks.h"
#include "tests/support/test_game.h"

namespace {

// The outline of the top-left board square and its 59 x 56 interior.
constexpr int kLeft = 12, kTop = 12, kRight = 72, kBottom = 69;

TEST(FloodFill, FillsTheInsideOfAnOutlineAndStopsAtIt) {
  TestGame t;
  t.screen.FillBox(0, 0, 639, 479, 4);
  t.screen.DrawBox(kLeft, kTop, kRight, kBottom, 11);
  t.screen.FloodFill(40, 40, 7, 11);
  EXPECT_EQ(CountColour(t.screen, kLeft + 1, kTop + 1, kRight - 1, kBottom - 1, 7), 59 * 56);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 7), 59 * 56);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 11), 2 * 61 + 2 * 58 - 4);  // outline intact
}

TEST(FloodFill, OtherColoursAndThePaintColourDoNotStopIt) {
  TestGame t;
  t.screen.DrawBox(kLeft, kTop, kRight, kBottom, 11);
  t.screen.DrawLine(20, 13, 20, 68, 7);  // a wall of the paint colour across the square
  t.screen.FillBox(30, 30, 40, 40, 3);   // a block of another colour
  t.screen.SetPixel(60, 20, 9);
  t.screen.FloodFill(15, 40, 7, 11);
  EXPECT_EQ(CountColour(t.screen, kLeft + 1, kTop + 1, kRight - 1, kBottom - 1, 7), 59 * 56);
}

// Each fill marks what it painted with its own number, and the numbers come round again after 255
// fills: the marks of the old fills must not stop a new one.
TEST(FloodFill, HundredsOfFillsInARowEachFillTheWholeShape) {
  TestGame t;
  t.screen.DrawBox(kLeft, kTop, kRight, kBottom, 11);
  int shortFills = 0;
  for (int fill = 0; fill < 600; ++fill) {
    const int paint = 1 + fill % 9;
    t.screen.FloodFill(15 + fill % 50, 40, paint, 11);
    shortFills += CountColour(t.screen, kLeft + 1, kTop + 1, kRight - 1, kBottom - 1, paint) != 59 * 56;
  }
  EXPECT_EQ(shortFills, 0);
}

TEST(FloodFill, PaintAndBorderTheSameFillsTheOutlinedShape) {
  TestGame t;
  t.screen.DrawCircle(41, 39, 25, 12);
  t.screen.FloodFill(41, 39, 12, 12);
  int inside = 0, paintedInside = 0, paintedOutside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const int d2 = (x - 41) * (x - 41) + (y - 39) * (y - 39);
      if (d2 < 24 * 24) {
        ++inside;
        paintedInside += t.screen.PixelAt(x, y) == 12;
      }
      if (d2 > 26 * 26) paintedOutside += t.screen.PixelAt(x, y) == 12;
    }
  }
  EXPECT_EQ(paintedInside, inside);  // a solid disc
  EXPECT_EQ(paintedOutside, 0);
}

TEST(FloodFill, StopsAtTheClipRegion) {
  TestGame t;
  t.screen.SetViewport(100, 100, 199, 149);
  t.screen.FloodFill(150, 120, 5, 9);
  t.screen.ResetViewport();
  EXPECT_EQ(CountColour(t.screen, 100, 100, 199, 149, 5), 100 * 50);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 5), 100 * 50);
}

TEST(FloodFill, MapsItsStartThroughTheWorldWindow) {
  TestGame t;
  t.screen.DrawBox(kLeft, kTop, kRight, kBottom, 11);
  // Whole-screen window with factor 0.5: world (80, 80) is pixel (40, 40), inside the square.
  t.screen.SetWorldWindow(0, 0, 1278, 958);
  t.screen.FloodFill(80, 80, 7, 11);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 7), 59 * 56);
}

struct NoFillCase {
  const char* name;
  int x, y;
};

void PrintTo(const NoFillCase& c, std::ostream* os) { *os << c.name; }

class FloodFillChangesNothingTest : public ::testing::TestWithParam<NoFillCase> {};

TEST_P(FloodFillChangesNothingTest, WhenStartedThere) {
  TestGame t;
  t.screen.DrawBox(kLeft, kTop, kRight, kBottom, 11);
  t.screen.SetViewport(0, 0, 300, 300);
  const Frame before = t.screen.Pixels();
  t.screen.FloodFill(GetParam().x, GetParam().y, 7, 11);
  EXPECT_TRUE(t.screen.Pixels() == before);
}

INSTANTIATE_TEST_SUITE_P(Starts, FloodFillChangesNothingTest,
                         ::testing::Values(NoFillCase{"OnTheBorderColour", kLeft, 40},
                                           NoFillCase{"RightOfTheClipRegion", 301, 40},
                                           NoFillCase{"BelowTheClipRegion", 40, 301},
                                           NoFillCase{"OffTheScreen", -5, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
