// The changed region of a present: tile-aligned rectangles around every changed pixel, few of them,
// the whole picture when the changes are everywhere; copying them brings the shown frame up to date.
#include "services/changed_region.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void Set(Frame& frame, int x, int y) { frame[static_cast<std::size_t>(y * kScreenWidth + x)] ^= 7; }

// The outline of board square (row, column), as the blinking cursor draws it.
void SquareOutline(Frame& frame, int row, int column) {
  const int left = 12 + 60 * (column - 1), top = 12 + 57 * (row - 1);
  for (int x = left; x <= left + 60; ++x) {
    Set(frame, x, top);
    Set(frame, x, top + 57);
  }
  for (int y = top + 1; y < top + 57; ++y) {
    Set(frame, left, y);
    Set(frame, left + 60, y);
  }
}

void WholeSquare(Frame& frame, int row, int column) {
  const int left = 13 + 60 * (column - 1), top = 13 + 57 * (row - 1);
  for (int y = top; y < top + 56; ++y)
    for (int x = left; x < left + 59; ++x) Set(frame, x, y);
}

struct RegionCase {
  const char* name;
  std::function<void(Frame&)> change;
  std::vector<PictureRect> expected;  // empty: checked by the properties alone
  std::size_t mostRects;
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class ChangedRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ChangedRegionTest, CoversEveryChangedPixelWithFewRectanglesThatCopyTheFrameAcross) {
  const auto& c = GetParam();
  Frame shown{};
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<std::uint8_t>(i % 13);
  Frame now = shown;
  c.change(now);
  std::vector<PictureRect> changed{{1, 2, 3, 4}};  // what a previous present left behind
  FindChangedRegion(now, shown.data(), changed);
  if (!c.expected.empty()) {
    EXPECT_EQ(changed, c.expected);
  }
  EXPECT_LE(changed.size(), c.mostRects);
  std::vector<int> cover(shown.size(), 0);
  for (const auto& rect : changed) {
    EXPECT_EQ(rect.x % kChangeTile, 0);
    EXPECT_EQ(rect.y % kChangeTile, 0);
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x) ++cover[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
  int uncovered = 0, twice = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    uncovered += now[i] != shown[i] && cover[i] == 0;
    twice += cover[i] > 1;
  }
  EXPECT_EQ(uncovered, 0);
  EXPECT_EQ(twice, 0);  // no pixel is sent twice
  CopyRegion(now, shown.data(), changed);
  EXPECT_TRUE(shown == now);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedRegionTest,
    ::testing::Values(
        RegionCase{"Nothing", [](Frame&) {}, {}, 0},
        RegionCase{"OnePixel", [](Frame& f) { Set(f, 100, 50); }, {{96, 48, 16, 16}}, 1},
        RegionCase{"LastPixel", [](Frame& f) { Set(f, 639, 479); }, {{624, 464, 16, 16}}, 1},
        RegionCase{"ColumnOfPixels", [](Frame& f) { for (int y = 0; y < 480; ++y) Set(f, 100, y); },
                   {{96, 0, 16, 480}}, 1},
        RegionCase{"RowOfPixels", [](Frame& f) { for (int x = 0; x < 640; ++x) Set(f, x, 33); },
                   {{0, 32, 640, 16}}, 1},
        // The blinking cursor: the outline's four sides, not the square's unchanged middle.
        RegionCase{"CursorOutline", [](Frame& f) { SquareOutline(f, 4, 4); }, {}, 6},
        // A capture: the man leaves his square, the captured man's square empties, he lands.
        RegionCase{"Capture", [](Frame& f) { WholeSquare(f, 6, 3); WholeSquare(f, 5, 4); WholeSquare(f, 4, 5); },
                   {}, 12},
        // Changes in every other tile all over: listing them would cost more than the picture.
        RegionCase{"Scattered",
                   [](Frame& f) { for (int y = 0; y < 480; y += 32) for (int x = 0; x < 640; x += 32) Set(f, x, y); },
                   {kWholePicture}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// What the cursor costs: its outline is 61 x 58 pixels, and the tiles sent are a small part of the
// picture and do not take in the square's middle.
TEST(ChangedRegion, TheCursorSendsLessThanItsBoundingTiles) {
  Frame shown{};
  Frame now = shown;
  SquareOutline(now, 4, 4);
  std::vector<PictureRect> changed;
  FindChangedRegion(now, shown.data(), changed);
  int area = 0;
  for (const auto& rect : changed) area += rect.width * rect.height;
  // The outline spans x 192..252 and y 183..240: tiles 12..15 by 11..15, 4 x 5 tiles.
  EXPECT_LT(area, 4 * 5 * kChangeTile * kChangeTile);
  EXPECT_GT(area, 0);
}

}  // namespace
