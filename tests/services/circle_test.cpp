// DrawCircle: radii from the aspect, arcs by angle, closed one-pixel outlines, clipping, and the
// world window's horizontal factor.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/services/raster_checks.h"
#include "tests/support/test_game.h"

namespace {

// Centre of the 640 x 480 picture, so even the largest ellipse here, radius 150, fits without
// clipping.
constexpr int kCx = 320;
constexpr int kCy = 240;
// Any colour other than 0 would do: the fill test below expects untouched pixels to read 0.
constexpr int kInk = 12;

// One ellipse with its expected radii. An aspect up to 1 keeps the radius horizontally and
// multiplies it vertically; above 1 the radius is kept vertically and divided horizontally. Radius
// 20 thus gives 10 by 20 at aspect 2, and 20 by 10 at aspect 0.5.
struct EllipseCase {
  const char* name;
  double radius;
  double aspect;
  double rx, ry;  // the radii the aspect must give
};

// googletest finds this overload through the argument's namespace and prints the name; without it
// a failing case would be shown as raw bytes.
void PrintTo(const EllipseCase& c, std::ostream* os) { *os << c.name; }

class EllipseTest : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseTest, RadiiFollowTheAspect) {
  const EllipseCase& c = GetParam();
  TestGame t;
  t.screen.DrawCircle(kCx, kCy, c.radius, kInk, {.aspect = c.aspect});
  // Measured from the centre outwards, so a screen with nothing drawn leaves both at 0 and fails
  // the width check, as every case has a horizontal radius of at least 1.
  int widest = 0, tallest = 0;
  for (const Point& p : PixelsOf(t.screen, kInk)) {
    widest = std::max(widest, std::abs(p.x - kCx));
    tallest = std::max(tallest, std::abs(p.y - kCy));
  }
  // Exact on both counts: some pixel reaches the rounded radius and none passes it. In TinyFlat11
  // the vertical radius 1/11 rounds to 0, so the ellipse collapses onto the centre row.
  EXPECT_EQ(widest, RoundToInt(c.rx));
  EXPECT_EQ(tallest, RoundToInt(c.ry));
  // The four ends of the axes are on the outline.
  EXPECT_EQ(t.screen.PixelAt(kCx + RoundToInt(c.rx), kCy), kInk);
  EXPECT_EQ(t.screen.PixelAt(kCx - RoundToInt(c.rx), kCy), kInk);
  EXPECT_EQ(t.screen.PixelAt(kCx, kCy + RoundToInt(c.ry)), kInk);
  EXPECT_EQ(t.screen.PixelAt(kCx, kCy - RoundToInt(c.ry)), kInk);
}

TEST_P(EllipseTest, OutlineFollowsTheIdealCurveWithoutGaps) {
  const EllipseCase& c = GetParam();
  TestGame t;
  t.screen.DrawCircle(kCx, kCy, c.radius, kInk, {.aspect = c.aspect});
  const auto drawn = PixelsOf(t.screen, kInk);
  const auto ideal = IdealArc(kCx, kCy, c.rx, c.ry, 0, 2 * kPi);
  // The two distances complement each other: this one is about drawn pixels that stray from the
  // curve, the next about stretches of the curve with no pixel near them. Neither alone would
  // catch both faults.
  EXPECT_LE(FarthestFromIdeal(drawn, ideal), 1.0);
  EXPECT_LE(WidestGap(drawn, ideal), 1.0);
  EXPECT_TRUE(EightConnected(drawn));
}

// Shared by both ellipse suites. The radii are written out by hand rather than computed, which
// keeps the expectation independent of the code under test. Fractions need a floating-point
// operand: 1 / 3 in integers would be an aspect of 0.
const std::vector<EllipseCase> kEllipses = {EllipseCase{"Circle3", 3, 1, 3, 3},
                                            EllipseCase{"Circle125", 125, 1, 125, 125},
                                            EllipseCase{"Tall2", 20, 2, 10, 20},
                                            EllipseCase{"Flat05", 20, 0.5, 20, 10},
                                            EllipseCase{"Flat3", 35, 1.0 / 3, 35, 35.0 / 3},
                                            EllipseCase{"Tall7", 150, 7, 150.0 / 7, 150},
                                            EllipseCase{"Tall11", 125, 11, 125.0 / 11, 125},
                                            EllipseCase{"Flat11", 125, 1.0 / 11, 125, 125.0 / 11},
                                            EllipseCase{"TinyFlat11", 1, 1.0 / 11, 1, 1.0 / 11},
                                            EllipseCase{"OddTall", 21, 2, 10.5, 21}};

// Becomes part of the test's name, so each case name must be unique within its suite and use
// letters, digits and underscores only.
auto CaseName(const ::testing::TestParamInfo<EllipseCase>& info) { return std::string(info.param.name); }

INSTANTIATE_TEST_SUITE_P(Aspects, EllipseTest, ::testing::ValuesIn(kEllipses), CaseName);

// Every ellipse with room inside (both radii 2 or more) keeps a fill from its centre in.
class EllipseFillTest : public EllipseTest {};

// The derived fixture forms a suite of its own, which lets it run on a filtered list; the tests
// written for EllipseTest are not repeated under it.
TEST_P(EllipseFillTest, OutlineHoldsAFillFromTheCentre) {
  const EllipseCase& c = GetParam();
  TestGame t;
  t.screen.DrawCircle(kCx, kCy, c.radius, kInk, {.aspect = c.aspect});
  // Fill and outline share one colour, so the outline itself must stop the fill.
  t.screen.FloodFill(kCx, kCy, kInk, kInk);
  // A leak through a gap would have reached the corners of the screen.
  EXPECT_EQ(t.screen.PixelAt(0, 0), 0);
  EXPECT_EQ(t.screen.PixelAt(639, 479), 0);
  // With both radii at least 2 the outline does not pass through the centre, so ink here proves
  // that the fill ran. Without this check a fill that did nothing would pass.
  EXPECT_EQ(t.screen.PixelAt(kCx, kCy), kInk);
}

// The filter drops TinyFlat11 alone: its outline covers the centre and encloses nothing to fill.
INSTANTIATE_TEST_SUITE_P(Aspects, EllipseFillTest, ::testing::ValuesIn([] {
                           std::vector<EllipseCase> roomy;
                           for (const EllipseCase& c : kEllipses)
                             if (c.rx >= 2 && c.ry >= 2) roomy.push_back(c);
                           return roomy;
                         }()),
                         CaseName);

// Angles are in radians and grow anticlockwise as seen on the screen, while y grows downwards.
struct ArcCase {
  const char* name;
  double start, end;
  bool (*allowed)(int dx, int dy);  // where pixels may lie, relative to the centre (y down)
  std::vector<Point> required;      // offsets that must be drawn
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcTest : public ::testing::TestWithParam<ArcCase> {};

// The first loop passes trivially when nothing is drawn; the required offsets are what prove that
// the arc is there. No aspect is given, and the offsets of 40 along both axes expect a circle by
// default.
TEST_P(ArcTest, DrawsOnlyTheArcFromStartToEndWithIncreasingAngle) {
  const ArcCase& c = GetParam();
  TestGame t;
  t.screen.DrawCircle(kCx, kCy, 40, kInk, {.start = c.start, .end = c.end});
  for (const Point& p : PixelsOf(t.screen, kInk)) {
    EXPECT_TRUE(c.allowed(p.x - kCx, p.y - kCy)) << "pixel (" << p.x << "," << p.y << ")";
  }
  for (const Point& offset : c.required) {
    EXPECT_EQ(t.screen.PixelAt(kCx + offset.x, kCy + offset.y), kInk) << offset.x << "," << offset.y;
  }
}

// These predicates include the axis itself, since the arcs end on it: the lower half starts at
// offset (-40, 0), where dy is 0.
bool LowerHalf(int, int dy) { return dy >= 0; }
bool UpperHalf(int, int dy) { return dy <= 0; }
bool RightHalf(int dx, int) { return dx >= 0; }
bool LeftHalf(int dx, int) { return dx <= 0; }
// For the whole ellipse no place is forbidden, so only the required offsets test that case.
bool AnyWhere(int, int) { return true; }
bool UpperRightQuarter(int dx, int dy) { return dx >= 0 && dy <= 0; }

// Rounding to float lands slightly above the true value for both constants. Two pi in float
// exceeds a full turn by about 0.00000017, so an end angle simply reduced by a full turn would
// leave almost no arc.
const float kFloatPi = static_cast<float>(kPi);
const float kFloatTwoPi = static_cast<float>(2 * kPi);

INSTANTIATE_TEST_SUITE_P(
    Angles, ArcTest,
    ::testing::Values(
        ArcCase{"PiToZeroIsTheLowerHalf", kPi, 0, LowerHalf, {{-40, 0}, {0, 40}, {40, 0}}},
        ArcCase{"PiToTwoPiIsTheLowerHalf", kPi, 2 * kPi, LowerHalf, {{-40, 0}, {0, 40}, {40, 0}}},
        ArcCase{"ZeroToPiIsTheUpperHalf", 0, kPi, UpperHalf, {{40, 0}, {0, -40}, {-40, 0}}},
        // End below start: the arc runs on through angle 0.
        ArcCase{"ThreeHalvesPiToHalfPiIsTheRightHalf",
                1.5 * kPi,
                0.5 * kPi,
                RightHalf,
                {{0, 40}, {40, 0}, {0, -40}}},
        ArcCase{"HalfPiToThreeHalvesPiIsTheLeftHalf",
                0.5 * kPi,
                1.5 * kPi,
                LeftHalf,
                {{0, -40}, {-40, 0}, {0, 40}}},
        ArcCase{"ZeroToHalfPiIsTheUpperRightQuarter", 0, 0.5 * kPi, UpperRightQuarter, {{40, 0}, {0, -40}}},
        // Angles worked out in single precision mean the same arcs.
        ArcCase{"FloatPiToZero", kFloatPi, 0, LowerHalf, {{-40, 0}, {0, 40}, {40, 0}}},
        ArcCase{"ZeroToFloatTwoPiIsTheWholeEllipse",
                0,
                kFloatTwoPi,
                AnyWhere,
                {{40, 0}, {0, -40}, {-40, 0}, {0, 40}}},
        ArcCase{
            "FloatTwoPiToPiIsTheUpperHalf", kFloatTwoPi, kFloatPi, UpperHalf, {{40, 0}, {0, -40}, {-40, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arc is drawn with end 0 but compared with an ideal one ending at 2 pi, the same curve
// written with a rising angle.
TEST(DrawCircle, LowerHalfOfAFlatEllipseWithAspectOneThird) {
  TestGame t;
  t.screen.DrawCircle(kCx, kCy, 35, kInk, {.start = kPi, .end = 0, .aspect = 1.0 / 3});
  const auto drawn = PixelsOf(t.screen, kInk);
  for (const Point& p : drawn) EXPECT_GE(p.y, kCy) << "pixel above the centre at x = " << p.x;
  // Horizontal radius 35, vertical radius 35 / 3.
  EXPECT_EQ(t.screen.PixelAt(kCx - 35, kCy), kInk);
  EXPECT_EQ(t.screen.PixelAt(kCx + 35, kCy), kInk);
  // 35 / 3 is 11.67, which rounds to 12.
  EXPECT_EQ(t.screen.PixelAt(kCx, kCy + 12), kInk);
  EXPECT_LE(FarthestFromIdeal(drawn, IdealArc(kCx, kCy, 35, 35.0 / 3, kPi, 2 * kPi)), 1.0);
  EXPECT_LE(WidestGap(drawn, IdealArc(kCx, kCy, 35, 35.0 / 3, kPi, 2 * kPi)), 1.0);
}

// Letters are built from arcs and lines that meet at the arcs' ends; every arc must hang together
// and end exactly on its rounded end points, whatever its angles and aspect.
TEST(DrawCircle, EveryArcIsOnePieceEndingOnItsRoundedEndPoints) {
  // One game serves all 1440 combinations, so the screen must be cleared before each arc;
  // leftovers of the previous one could bridge a gap or supply a missing end point.
  TestGame t;
  for (double aspect : {1.0 / 7, 0.5, 1.0, 3.0, 7.0}) {
    for (double radius : {4.0, 37.5}) {
      for (int s = 0; s < 12; ++s) {
        for (int e = 0; e < 12; ++e) {
          // The unequal offsets keep start and end from ever coinciding. When s equals e the end
          // lies 0.05 below the start, giving nearly the whole ellipse; when e is s + 1 the arc
          // spans only about 0.47.
          const double start = s * kPi / 6 + 0.1;
          const double end = e * kPi / 6 + 0.05;
          t.screen.ClearScreen();
          t.screen.DrawCircle(kCx, kCy, radius, kInk, {.start = start, .end = end, .aspect = aspect});
          const auto drawn = PixelsOf(t.screen, kInk);
          // The aspect rule restated for the expected end points: radius 37.5 at aspect 7 gives
          // 5.36 by 37.5.
          const double rx = aspect <= 1 ? radius : radius / aspect;
          const double ry = aspect <= 1 ? radius * aspect : radius;
          SCOPED_TRACE(::testing::Message() << "aspect " << aspect << " radius " << radius << " start "
                                            << start << " end " << end);
          EXPECT_TRUE(EightConnected(drawn));
          for (double angle : {start, end}) {
            EXPECT_EQ(t.screen.PixelAt(kCx + RoundToInt(rx * std::cos(angle)),
                                       kCy - RoundToInt(ry * std::sin(angle))),
                      kInk);
          }
        }
      }
    }
  }
}

// At aspect 1 the ring spans x 446 to 696 and y -5 to 245, crossing all four sides of the
// viewport. At 11 it is about 11 wide each way and crosses only top and bottom; at 1 / 11 only
// left and right.
TEST(DrawCircle, SidePanelRingsStayInsideTheirViewport) {
  for (double aspect : {1.0, 11.0, 1.0 / 11}) {
    TestGame t;
    t.screen.SetViewport(503, 2, 639, 240);
    t.screen.DrawCircle(571, 120, 125, kInk, {.aspect = aspect});
    t.screen.ResetViewport();
    const int inside = CountColour(t.screen, 503, 2, 639, 240, kInk);
    EXPECT_GT(inside, 0) << "aspect " << aspect;
    // Equal counts mean that no ink lies outside the viewport; the check above keeps an empty
    // screen from passing as 0 equals 0.
    EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, kInk), inside) << "aspect " << aspect;
  }
}

TEST(DrawCircle, WorldWindowScalesTheRadiusByTheHorizontalFactor) {
  TestGame t;
  // Horizontal factor 639 / 319.5 = 2, vertical 479 / 958 = 0.5: the circle stays round.
  t.screen.SetWorldWindow(0, 0, 319.5, 958);
  // The centre maps to (160, 240) and the radius to 20 on both axes. Scaling the vertical radius
  // by its own factor would give 5, and the pixels at y 220 and 260 would be missing.
  t.screen.DrawCircle(80, 480, 10, kInk);
  EXPECT_EQ(t.screen.PixelAt(180, 240), kInk);
  EXPECT_EQ(t.screen.PixelAt(140, 240), kInk);
  EXPECT_EQ(t.screen.PixelAt(160, 220), kInk);
  EXPECT_EQ(t.screen.PixelAt(160, 260), kInk);
  EXPECT_LE(FarthestFromIdeal(PixelsOf(t.screen, kInk), IdealArc(160, 240, 20, 20, 0, 2 * kPi)), 1.0);
}

}  // namespace
