// Turning the colour numbers into the window's 32-bit pixels through the palette.
#include "services/frame_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int Colour(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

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
                         ::testing::Values(ChannelCase{Colour(0, 0, 0), 0xff000000u},
                                           ChannelCase{Colour(63, 63, 63), 0xffffffffu},  // 63 is full
                                           ChannelCase{Colour(63, 0, 0), 0xffff0000u},
                                           ChannelCase{Colour(0, 63, 0), 0xff00ff00u},
                                           ChannelCase{Colour(0, 0, 63), 0xff0000ffu},
                                           ChannelCase{Colour(32, 16, 1), 0xff824104u}));

TEST(ConvertFrame, EveryPixelTakesItsNumbersColourAndThePaddingIsLeftAlone) {
  Frame frame{};
  // Every colour number at every position within a group of eight pixels, on every row.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      frame[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>((x * 3 + y * 5) % 16);
  ColourTable palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = Colour(i * 4, 63 - i * 4, i);
  const auto table = ArgbTable(palette);

  constexpr int kPitch = kScreenWidth + 24;
  constexpr std::uint32_t kUntouched = 0x12345678u;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kPitch * kScreenHeight), kUntouched);
  ConvertFrame(frame, palette, out.data(), kPitch);
  int wrong = 0, padding = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kPitch; ++x) {
      const std::uint32_t pixel = out[static_cast<std::size_t>(y * kPitch + x)];
      if (x >= kScreenWidth) {
        padding += pixel != kUntouched;
      } else {
        wrong += pixel != table[frame[static_cast<std::size_t>(y * kScreenWidth + x)]];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(padding, 0);
}

}  // namespace

namespace {

struct FitCase {
  int drawableWidth, drawableHeight;
  PictureFit fit;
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
}

INSTANTIATE_TEST_SUITE_P(
    Drawables, FitPictureTest,
    ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}}, FitCase{1024, 768, {192, 144, 640, 480}},
                      FitCase{1279, 959, {319, 239, 640, 480}}, FitCase{1920, 1080, {320, 60, 1280, 960}},
                      FitCase{3840, 2160, {640, 120, 2560, 1920}},
                      // Smaller than the picture: shrunk, the tighter side deciding, never cropped.
                      FitCase{300, 200, {17, 0, 266, 200}}, FitCase{320, 240, {0, 0, 320, 240}},
                      FitCase{500, 480, {0, 52, 500, 375}}, FitCase{639, 480, {0, 0, 639, 479}},
                      FitCase{1, 1, {0, 0, 1, 1}}));

}  // namespace
