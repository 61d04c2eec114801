// Turning the colour numbers into the window's pixels through the palette, scaled into drawables
// of every size: whole-number multiples with black bars, and pictures shrunk into small windows.
#include "services/frame_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ChannelCase {
  int value;
  std::uint32_t argb;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << "colour value " << c.value; }

class ArgbTableTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ArgbTableTest, WidensEachChannelFromSixToEightBits) {
  ColourTable palette{};
  palette[5] = GetParam().value;
  EXPECT_EQ(ArgbTable(palette)[5], GetParam().argb);
}

INSTANTIATE_TEST_SUITE_P(Values, ArgbTableTest,
                         ::testing::Values(ChannelCase{ColourValue(0, 0, 0), 0xff000000u},
                                           ChannelCase{ColourValue(63, 63, 63), 0xffffffffu},  // 63 is full
                                           ChannelCase{ColourValue(63, 0, 0), 0xffff0000u},
                                           ChannelCase{ColourValue(0, 63, 0), 0xff00ff00u},
                                           ChannelCase{ColourValue(0, 0, 63), 0xff0000ffu},
                                           ChannelCase{ColourValue(32, 16, 1), 0xff824104u}));

struct FitCase {
  int drawableWidth, drawableHeight;
  PictureFit fit;
  int factor;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.drawableWidth << " x " << c.drawableHeight; }

class FitPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, LargestWholeMultipleCentredOrShrunkKeepingItsShape) {
  const auto& c = GetParam();
  const PictureFit fit = FitPicture(c.drawableWidth, c.drawableHeight);
  EXPECT_EQ(fit.left, c.fit.left);
  EXPECT_EQ(fit.top, c.fit.top);
  EXPECT_EQ(fit.width, c.fit.width);
  EXPECT_EQ(fit.height, c.fit.height);
  EXPECT_EQ(fit.WholeFactor(), c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Drawables, FitPictureTest,
    ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}, 1}, FitCase{1024, 768, {192, 144, 640, 480}, 1},
                      FitCase{1279, 959, {319, 239, 640, 480}, 1}, FitCase{1920, 1080, {320, 60, 1280, 960}, 2},
                      FitCase{1920, 1440, {0, 0, 1920, 1440}, 3}, FitCase{3840, 2160, {640, 120, 2560, 1920}, 4},
                      FitCase{3200, 2400, {0, 0, 3200, 2400}, 5},
                      // Smaller than the picture: shrunk, the tighter side deciding.
                      FitCase{320, 240, {0, 0, 320, 240}, 0}, FitCase{500, 480, {0, 52, 500, 375}, 0},
                      FitCase{1000, 300, {300, 0, 400, 300}, 0}, FitCase{639, 480, {0, 0, 639, 479}, 0},
                      FitCase{300, 200, {17, 0, 266, 200}, 0}, FitCase{1, 1, {0, 0, 1, 1}, 0}));

// A frame in which neighbouring pixels differ, and a palette in which every number differs.
Frame Patterned() {
  Frame frame{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      frame[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>((x * 3 + y * 5) % 16);
  return frame;
}

std::array<std::uint32_t, 16> DistinctTable() {
  ColourTable palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = ColourValue(i * 4, 63 - i * 4, i);
  return ArgbTable(palette);
}

constexpr std::uint32_t kUntouched = 0x12345678u;

struct Drawable {
  Drawable(int w, int h, int padding) : width(w), height(h), pitch(w + padding) {
    pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), kUntouched);
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
  int width, height, pitch;
  std::vector<std::uint32_t> pixels;
};

struct ScaleCase {
  int drawableWidth, drawableHeight;
  PictureRect rect;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.drawableWidth << " x " << c.drawableHeight << ", rect " << c.rect.x << "," << c.rect.y << " "
      << c.rect.width << " x " << c.rect.height;
}

class ScaleRectTest : public ::testing::TestWithParam<ScaleCase> {};

// Every drawable pixel under the rectangle shows the colour of the picture pixel it falls on,
// nearest neighbour; nothing else is written, neither the bars nor the row padding.
TEST_P(ScaleRectTest, EachDrawablePixelUnderTheRectShowsItsPicturePixelAndNothingElseIsWritten) {
  const auto& c = GetParam();
  const Frame frame = Patterned();
  const auto table = DistinctTable();
  const PictureFit fit = FitPicture(c.drawableWidth, c.drawableHeight);
  Drawable out(c.drawableWidth, c.drawableHeight, 8);
  ScaleRect(frame, table, fit, c.rect, out.pixels.data(), out.pitch);
  const PictureRect covered = fit.Covering(c.rect);
  int wrong = 0, strays = 0, written = 0;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.pitch; ++x) {
      const bool inside = x >= covered.x && x < covered.x + covered.width && y >= covered.y &&
                          y < covered.y + covered.height;
      if (!inside) {
        strays += out.At(x, y) != kUntouched;
        continue;
      }
      ++written;
      const int px = (x - fit.left) * kScreenWidth / fit.width;
      const int py = (y - fit.top) * kScreenHeight / fit.height;
      ASSERT_TRUE(px >= c.rect.x && px < c.rect.x + c.rect.width && py >= c.rect.y && py < c.rect.y + c.rect.height)
          << "drawable pixel " << x << "," << y << " lies outside the rectangle";
      wrong += out.At(x, y) != table[frame[static_cast<std::size_t>(py * kScreenWidth + px)]];
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(strays, 0);
  EXPECT_GT(written, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaleRectTest,
    ::testing::Values(ScaleCase{640, 480, kWholePicture}, ScaleCase{1024, 768, {16, 0, 64, 48}},
                      ScaleCase{1920, 1080, kWholePicture}, ScaleCase{1920, 1440, {624, 464, 16, 16}},
                      ScaleCase{3840, 2160, {0, 16, 640, 32}}, ScaleCase{3200, 2400, {48, 32, 80, 64}},
                      ScaleCase{320, 240, {32, 48, 64, 64}}, ScaleCase{500, 480, kWholePicture},
                      ScaleCase{1000, 300, {624, 0, 16, 480}}, ScaleCase{639, 479, {16, 16, 16, 16}}));

// The corners of the picture at twice the size, with black bars above and beside it: the first
// and last picture pixels cover two by two drawable pixels each.
TEST(ScaleRect, CornersOfADoubledPictureLandWhereTheBarsEnd) {
  Frame frame{};
  frame.front() = 1;
  frame.back() = 2;
  const auto table = DistinctTable();
  const PictureFit fit = FitPicture(1920, 1080);
  Drawable out(1920, 1080, 0);
  ScaleRect(frame, table, fit, kWholePicture, out.pixels.data(), out.pitch);
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(out.At(320 + d, 60 + d), table[1]);
    EXPECT_EQ(out.At(1598 + d, 1018 + d), table[2]);
  }
  EXPECT_EQ(out.At(322, 60), table[0]);
  EXPECT_EQ(out.At(319, 60), kUntouched);   // the left bar
  EXPECT_EQ(out.At(320, 59), kUntouched);   // the top bar
  EXPECT_EQ(out.At(1600, 1019), kUntouched);  // the right bar
  EXPECT_EQ(out.At(1599, 1020), kUntouched);  // the bottom bar
}

// Presenting tile by tile must give the very picture a whole present gives, at every scale: no
// seams where the rectangles meet and no drawable pixel left out.
TEST(ScaleRect, TileByTileGivesThePictureOfAWholePresent) {
  const Frame frame = Patterned();
  const auto table = DistinctTable();
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 960}, {1000, 700}, {500, 480}, {333, 251}}) {
    const PictureFit fit = FitPicture(w, h);
    Drawable whole(w, h, 0), tiled(w, h, 0);
    ScaleRect(frame, table, fit, kWholePicture, whole.pixels.data(), whole.pitch);
    for (int y = 0; y < kScreenHeight; y += 16)
      for (int x = 0; x < kScreenWidth; x += 16)
        ScaleRect(frame, table, fit, {x, y, 16, 16}, tiled.pixels.data(), tiled.pitch);
    EXPECT_TRUE(whole.pixels == tiled.pixels) << w << " x " << h;
  }
}

TEST(ScaleRect, SixteenBitPixelsTakeTheTablesValues) {
  Frame frame{};
  frame[5] = 3;
  std::array<std::uint32_t, 16> table{};
  table[3] = 0xf800;  // a pure red of 5-6-5 pixels
  const PictureFit fit = FitPicture(1280, 960);
  std::vector<std::uint16_t> out(1280u * 960u, 0x1234);
  ScaleRect(frame, table, fit, {0, 0, 16, 16}, out.data(), 1280);
  EXPECT_EQ(out[10], 0xf800);
  EXPECT_EQ(out[1280 + 11], 0xf800);
  EXPECT_EQ(out[12], 0);       // colour 0 of the table
  EXPECT_EQ(out[32], 0x1234);  // right of the rectangle
}

}  // namespace
