// Lines, boxes, pixels, captured images, the viewport and the world window on the memory screen.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/services/raster_checks.h"
#include "tests/support/test_game.h"

namespace {

// One row of the line table. Both ends are inclusive pixels, and their order is kept on purpose:
// FlatBackwards runs from right to left and SteepUpwards from bottom to top, so the drawing must
// cope with negative steps on either axis.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
};

// GoogleTest finds this by its name and argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class DrawLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLineTest, JoinsBothEndsWithOnePixelPerStepNearTheIdealLine) {
  const LineCase& c = GetParam();
  TestGame t;
  t.screen.DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
  // Colour 9 marks the line alone, because nothing else has been drawn on this screen; the later
  // checks work on this collected set.
  const auto drawn = PixelsOf(t.screen, 9);
  // Both end points are part of the line.
  EXPECT_EQ(t.screen.PixelAt(c.x1, c.y1), 9);
  EXPECT_EQ(t.screen.PixelAt(c.x2, c.y2), 9);
  // One pixel for every step along the longer axis: one pixel wide, nothing doubled.
  const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
  // FlatBackwards spans 387 columns and 49 rows, so it takes 387 steps and 388 pixels. Point has
  // no steps and still needs its one pixel.
  EXPECT_EQ(static_cast<int>(drawn.size()), steps + 1);
  // The count alone would also accept scattered pixels; this makes sure that they join up into one
  // line.
  EXPECT_TRUE(EightConnected(drawn));
  for (const Point& p : drawn) {
    // Distance from the ideal line through both ends, measured across the line.
    const double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    const double length = std::hypot(dx, dy);
    // The cross product divided by the length gives the perpendicular distance: on Diagonal, pixel
    // (101, 100) is 100 / 141.4 = 0.71 away. Point has length 0, where the division would give NaN
    // and fail the comparison, so its distance is taken as 0.
    const double off = length == 0 ? 0 : std::abs((p.x - c.x1) * dy - (p.y - c.y1) * dx) / length;
    EXPECT_LE(off, 1.0) << "pixel (" << p.x << "," << p.y << ")";
  }
}

// The last argument turns the case names into test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, DrawLineTest,
                         ::testing::Values(LineCase{"Point", 50, 60, 50, 60},
                                           LineCase{"Horizontal", 10, 20, 300, 20},
                                           LineCase{"Vertical", 30, 5, 30, 470},
                                           LineCase{"Diagonal", 100, 100, 200, 200},
                                           LineCase{"FlatBackwards", 400, 300, 13, 251},
                                           LineCase{"SteepUpwards", 200, 470, 223, 3},
                                           LineCase{"WholeScreenDiagonal", 0, 479, 639, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLine, DrawsNothingOutsideTheClipRegion) {
  TestGame t;
  t.screen.SetViewport(100, 100, 199, 149);
  // Both ends lie outside the region. The line enters it at the top near x = 133 and leaves it at
  // the bottom near x = 199, so clipping must keep a middle piece rather than drop the whole line.
  t.screen.DrawLine(0, 0, 639, 479, 4);
  t.screen.ResetViewport();
  const int inside = CountColour(t.screen, 100, 100, 199, 149, 4);
  // Without this, a line that was not drawn at all would pass the next check as 0 equal to 0.
  EXPECT_GT(inside, 0);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 4), inside);
}

TEST(DrawBox, EqualCornersDrawOnePixel) {
  TestGame t;
  t.screen.DrawBox(77, 88, 77, 88, 6);
  EXPECT_EQ(t.screen.PixelAt(77, 88), 6);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 6), 1);
}

TEST(DrawBox, BoardFrameHasFourEdges481WideAnd457High) {
  TestGame t;
  // Corners are inclusive: 492 - 12 + 1 = 481 columns and 468 - 12 + 1 = 457 rows.
  t.screen.DrawBox(12, 12, 492, 468, 11);
  EXPECT_EQ(CountColour(t.screen, 12, 12, 492, 12, 11), 481);    // top edge
  EXPECT_EQ(CountColour(t.screen, 12, 468, 492, 468, 11), 481);  // bottom edge
  // The corner pixels belong to both a level and an upright edge, which is why the total further
  // down takes 4 off the sum of the edges.
  EXPECT_EQ(CountColour(t.screen, 12, 12, 12, 468, 11), 457);    // left edge
  EXPECT_EQ(CountColour(t.screen, 492, 12, 492, 468, 11), 457);  // right edge
  // The four edges and nothing else: the inside and the rest of the screen stay untouched.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 11), 2 * 481 + 2 * 457 - 4);
  EXPECT_EQ(CountColour(t.screen, 13, 13, 491, 467, 0), 479 * 455);
}

TEST(DrawBox, ZeroHeightIsALineWhicheverCornerComesFirst) {
  TestGame t;
  // The first corner is the right-hand one, and the top and bottom edges fall on the same row: 90
  // - 20 + 1 = 71 pixels.
  t.screen.DrawBox(90, 40, 20, 40, 3);
  EXPECT_EQ(CountColour(t.screen, 20, 40, 90, 40, 3), 71);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 3), 71);
}

TEST(FillBox, SetsTheRectangleWithItsEdgesAndNothingElse) {
  TestGame t;
  t.screen.FillBox(14, 22, 10, 20, 8);  // corners given the other way round
  // Columns 10 to 14 and rows 20 to 22 make 5 x 3 = 15 pixels.
  EXPECT_EQ(CountColour(t.screen, 10, 20, 14, 22, 8), 15);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 8), 15);
}

TEST(FillBox, StaysInsideTheClipRegion) {
  TestGame t;
  t.screen.SetViewport(50, 50, 59, 54);
  // The box covers the whole screen, so what remains of it shows the clip region itself: 10
  // columns by 5 rows.
  t.screen.FillBox(0, 0, 639, 479, 2);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 2), 10 * 5);
}

TEST(ClearScreen, ClearsEveryPixelAndSendsTheTextCursorHome) {
  TestGame t;
  // A new screen is already blank, so it is painted first; otherwise the count of colour 0 would
  // prove nothing.
  t.screen.FillBox(0, 0, 639, 479, 7);
  t.screen.MoveTextCursor(12, 40);
  t.screen.ClearScreen();
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 0), 640 * 480);
  // Text rows and columns count from 1, unlike pixels, which count from 0.
  EXPECT_EQ(t.screen.TextRow(), 1);
  EXPECT_EQ(t.screen.TextColumn(), 1);
}

TEST(SetGraphicsMode, StartsFromABlankWholeScreenWithoutWorldWindow) {
  TestGame t;
  // The picture, clip region, world window and text cursor are all moved away from their starting
  // state here, so that the checks below can tell a real reset from values that were never
  // touched.
  t.screen.FillBox(0, 0, 639, 479, 7);
  t.screen.SetViewport(10, 10, 20, 20);
  t.screen.SetWorldWindow(0, 0, 1, 1);
  t.screen.MoveTextCursor(5, 6);
  t.screen.SetGraphicsMode();
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 0), 640 * 480);
  EXPECT_EQ(t.screen.ClipRegion().x1, 0);
  EXPECT_EQ(t.screen.ClipRegion().y2, 479);
  EXPECT_FALSE(t.screen.HasWorldWindow());
  EXPECT_EQ(t.screen.TextRow(), 1);
  EXPECT_EQ(t.screen.TextColumn(), 1);
}

TEST(SetPixel, SetsOnePixelThatGetPixelReadsBack) {
  TestGame t;
  t.screen.SetPixel(639, 479, 15);
  t.screen.SetPixel(0, 0, 1);
  EXPECT_EQ(t.screen.GetPixel(639, 479), 15);
  EXPECT_EQ(t.screen.GetPixel(0, 0), 1);
  // The two opposite corners of the screen are the two pixels that are no longer blank.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 0), 640 * 480 - 2);
}

TEST(SetPixel, RoundsRealCoordinatesHalvesToEven) {
  TestGame t;
  // Rounding halves upwards would give (11, 21) here, and cutting off the fraction would give 11
  // instead of 12 for the 11.5 below; the two calls together rule out both.
  t.screen.SetPixel(10.5, 20.5, 5);  // 10 and 20 are the even neighbours
  t.screen.SetPixel(11.5, 21.4, 6);  // 12 and 21
  EXPECT_EQ(t.screen.PixelAt(10, 20), 5);
  EXPECT_EQ(t.screen.PixelAt(12, 21), 6);
}

TEST(SetPixel, LeavesPixelsOutsideTheClipRegionAlone) {
  TestGame t;
  t.screen.SetViewport(100, 100, 120, 120);
  // These four points lie one pixel beyond the left, right, top and bottom sides in turn, where a
  // limit that is off by one would show.
  t.screen.SetPixel(99, 110, 5);
  t.screen.SetPixel(121, 110, 5);
  t.screen.SetPixel(110, 99, 5);
  t.screen.SetPixel(110, 121, 5);
  t.screen.SetPixel(-1, 700, 5);  // off the screen altogether
  // The lower left corner of the region: its edges belong to it, so this is the one pixel that
  // counts.
  t.screen.SetPixel(100, 120, 5);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 5), 1);
  EXPECT_EQ(t.screen.PixelAt(100, 120), 5);
}

TEST(CaptureImage, TakesBothCornersAndReplacesWhatTheStoreHeld) {
  TestGame t;
  for (int x = 10; x <= 14; ++x)
    for (int y = 20; y <= 22; ++y) t.screen.SetPixel(x, y, (x + 2 * y) % 16);
  SpriteImage image;
  // This first capture is 60 x 57, larger than the next one, so a store that kept its old size or
  // old rows would be noticed.
  t.screen.CaptureImage(0, 0, 59, 56, image);
  t.screen.CaptureImage(10, 20, 14, 22, image);
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  // The pattern gives 50 % 16 = 2 at the first corner and 58 % 16 = 10 at the last, so a capture
  // that is shifted or misses an edge does not match.
  EXPECT_EQ(image.At(0, 0), (10 + 40) % 16);
  EXPECT_EQ(image.At(4, 2), (14 + 44) % 16);
}

TEST(PutImage, DrawsTheImageWithItsTopLeftPixelAtThePoint) {
  TestGame t;
  // The remainder plus 1 stays between 1 and 15, so no pixel of the image looks like the blank
  // screen.
  for (int x = 10; x <= 14; ++x)
    for (int y = 20; y <= 22; ++y) t.screen.SetPixel(x, y, (x * y) % 15 + 1);
  SpriteImage image;
  t.screen.CaptureImage(10, 20, 14, 22, image);
  t.screen.FillBox(300, 200, 320, 220, 9);
  t.screen.PutImage(303, 204, image);
  EXPECT_TRUE(ShowsImage(t.screen, 303, 204, image));
  // Pixels around the image keep what they showed.
  EXPECT_EQ(t.screen.PixelAt(302, 204), 9);
  // The image is 5 x 3 and covers x = 303 to 307 and y = 204 to 206; 308 and 207 are the first
  // column and row beyond it.
  EXPECT_EQ(t.screen.PixelAt(308, 204), 9);
  EXPECT_EQ(t.screen.PixelAt(303, 207), 9);
}

TEST(SetViewport, FillZeroAndBorderElevenOnThePopupRectangle) {
  TestGame t;
  t.screen.FillBox(0, 0, 639, 479, 5);
  // The last two arguments are the fill and border colours. The fill takes the rectangle itself,
  // 299 x 227 pixels, and the border lies one pixel outside it, which makes the frame 301 x 229.
  t.screen.SetViewport(133, 184, 431, 410, 0, 11);
  EXPECT_EQ(CountColour(t.screen, 133, 184, 431, 410, 0), 299 * 227);  // the rectangle is black
  EXPECT_EQ(CountColour(t.screen, 132, 183, 132, 411, 11), 229);       // frame at x = 132
  EXPECT_EQ(CountColour(t.screen, 432, 183, 432, 411, 11), 229);       // frame at x = 432
  EXPECT_EQ(CountColour(t.screen, 132, 183, 432, 183, 11), 301);       // frame at y = 183
  EXPECT_EQ(CountColour(t.screen, 132, 411, 432, 411, 11), 301);       // frame at y = 411
  // Just beyond the frame the old picture remains.
  EXPECT_EQ(t.screen.PixelAt(131, 300), 5);
  EXPECT_EQ(t.screen.PixelAt(433, 300), 5);
  EXPECT_EQ(t.screen.PixelAt(300, 182), 5);
  EXPECT_EQ(t.screen.PixelAt(300, 412), 5);
}

TEST(SetViewport, ClipsToTheRectangleInScreenCoordinates) {
  TestGame t;
  t.screen.SetViewport(133, 184, 431, 410, 0, 11);
  t.screen.SetPixel(133, 184, 3);  // the corner pixel itself, not (266, 368)
  t.screen.SetPixel(132, 300, 3);  // on the frame, outside the clip region
  EXPECT_EQ(t.screen.PixelAt(133, 184), 3);
  // If coordinates were counted from the corner of the viewport, the first pixel would have landed
  // here, at 133 + 133 and 184 + 184.
  EXPECT_EQ(t.screen.PixelAt(266, 368), 0);
  EXPECT_EQ(t.screen.PixelAt(132, 300), 11);
}

TEST(SetViewport, WithoutFillOrBorderOnlyMovesTheClipRegion) {
  TestGame t;
  t.screen.FillBox(0, 0, 639, 479, 6);
  t.screen.SetViewport(20, 20, 40, 40);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 6), 640 * 480);
  t.screen.FillBox(0, 0, 639, 479, 1);
  // Columns and rows 20 to 40 are 21 each; the count shows that the clip region did move although
  // the picture had not changed.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 1), 21 * 21);
}

TEST(SetViewport, BorderIsDrawnWhateverTheClipRegion) {
  TestGame t;
  t.screen.SetViewport(0, 0, 5, 5);
  // The frame lies far outside the clip region set just before. It spans x = 199 to 211 and y =
  // 199 to 206, so 13 x 8 pixels around, less the 4 shared corners: 38.
  t.screen.SetViewport(200, 200, 210, 205, std::nullopt, 4);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 4), 2 * 13 + 2 * 8 - 4);
  EXPECT_EQ(t.screen.PixelAt(199, 199), 4);
  EXPECT_EQ(t.screen.PixelAt(211, 206), 4);
}

TEST(SetViewport, BorderAlongTheScreenEdgeStaysOnTheScreen) {
  TestGame t;
  t.screen.SetViewport(0, 0, 639, 479, 2, 11);
  // The frame would lie at -1, 640 and 480, off the screen on all sides. A full count of the fill
  // colour shows that no part of it was pushed back inside.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 2), 640 * 480);
}

TEST(ResetViewport, MakesTheWholeScreenTheClipRegionAndKeepsThePicture) {
  TestGame t;
  t.screen.SetViewport(10, 10, 20, 20, 7, 8);
  t.screen.ResetViewport();
  EXPECT_EQ(CountColour(t.screen, 10, 10, 20, 20, 7), 121);
  // This point is outside the old viewport, so it can appear only once the clip region has been
  // reset.
  t.screen.SetPixel(600, 400, 1);
  EXPECT_EQ(t.screen.PixelAt(600, 400), 1);
}

// The viewport is in screen pixels and the window in world units. The title cases leave the
// viewport as {} and expect pixels from (0, 0) to (639, 479), so a default ClipRect has to mean
// the whole screen.
struct WindowCase {
  const char* name;
  ClipRect viewport;
  double wx1, wy1, wx2, wy2;
  double x, y;  // world point
  int px, py;   // the pixel it lands on
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WorldWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WorldWindowTest, MapsTheWorldRectangleOntoTheClipRegion) {
  const WindowCase& c = GetParam();
  TestGame t;
  t.screen.SetViewport(c.viewport.x1, c.viewport.y1, c.viewport.x2, c.viewport.y2);
  t.screen.SetWorldWindow(c.wx1, c.wy1, c.wx2, c.wy2);
  t.screen.SetPixel(c.x, c.y, 13);
  EXPECT_EQ(t.screen.PixelAt(c.px, c.py), 13);
  // The point must land on its pixel and nowhere else.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 13), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WorldWindowTest,
    ::testing::Values(
        // The title's window on the whole screen.
        WindowCase{"TitleTopLeft", {}, -300, -300, 940, 780, -300, -300, 0, 0},
        WindowCase{"TitleBottomRight", {}, -300, -300, 940, 780, 940, 780, 639, 479},
        // 319.5 and 239.5: the halves go to the even neighbours.
        WindowCase{"TitleMiddle", {}, -300, -300, 940, 780, 320, 240, 320, 240},
        WindowCase{"ViewportTopLeft", {100, 100, 199, 149}, 0, 0, 1, 1, 0, 0, 100, 100},
        WindowCase{"ViewportBottomRight", {100, 100, 199, 149}, 0, 0, 1, 1, 1, 1, 199, 149},
        WindowCase{"ViewportMiddle", {100, 100, 199, 149}, 0, 0, 1, 1, 0.5, 0.5, 150, 124},
        // y grows downwards in the world as on the screen.
        WindowCase{"ViewportLowerLeft", {100, 100, 199, 149}, 0, 0, 1, 1, 0, 1, 100, 149}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldWindow, BoxesUseTheMappedCorners) {
  TestGame t;
  t.screen.SetViewport(100, 100, 199, 149);
  t.screen.SetWorldWindow(0, 0, 1, 1);
  // World (0, 0) and (1, 1) map to pixels (100, 100) and (199, 149), and the box includes both
  // corners.
  t.screen.FillBox(0, 0, 1, 1, 3);
  t.screen.ResetViewport();
  EXPECT_EQ(CountColour(t.screen, 100, 100, 199, 149, 3), 100 * 50);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 3), 100 * 50);
}

TEST(WorldWindow, PutImageIsPlacedAtTheMappedPointButNotScaled) {
  TestGame t;
  t.screen.FillBox(0, 0, 4, 2, 9);
  // One corner pixel of another colour makes a flipped or shifted image visible.
  t.screen.SetPixel(4, 2, 10);
  SpriteImage image;
  t.screen.CaptureImage(0, 0, 4, 2, image);
  // Horizontal factor 639 / 319.5 = 2, vertical 479 / 958 = 0.5.
  t.screen.SetWorldWindow(0, 0, 319.5, 958);
  t.screen.PutImage(80, 480, image);
  EXPECT_TRUE(ShowsImage(t.screen, 160, 240, image));
  // Counting starts at (100, 100) to leave out the source picture in the top left corner. An
  // unscaled image has 5 x 3 = 15 pixels; one stretched by the window's factors would not.
  EXPECT_EQ(CountColour(t.screen, 100, 100, 639, 479, 9) + CountColour(t.screen, 100, 100, 639, 479, 10), 15);
}

TEST(WorldWindow, ResetWorldWindowReturnsToPixels) {
  TestGame t;
  t.screen.SetWorldWindow(0, 0, 1, 1);
  t.screen.ResetWorldWindow();
  // With the window still in force, world 10 would map to 6390 across and 4790 down, far off the
  // screen.
  t.screen.SetPixel(10, 10, 4);
  EXPECT_FALSE(t.screen.HasWorldWindow());
  EXPECT_EQ(t.screen.PixelAt(10, 10), 4);
}

TEST(WorldWindow, SetViewportKeepsScreenCoordinates) {
  TestGame t;
  t.screen.SetWorldWindow(0, 0, 1, 1);
  // Read as world units, these corners would lie far outside the 0 to 1 window; read as pixels,
  // they fill 101 x 51.
  t.screen.SetViewport(200, 100, 300, 150, 6);
  EXPECT_EQ(CountColour(t.screen, 200, 100, 300, 150, 6), 101 * 51);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 6), 101 * 51);
}

}  // namespace
