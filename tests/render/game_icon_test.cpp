#include "render/game_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kBrightBlue = 0xff0000cbu;  // palette blue 50 of 63

// Where the icon puts the board square: its outline's corner, and the piece's centre.
constexpr int kOutlineLeft = 1;
constexpr int kOutlineTop = 3;
constexpr int kOutlineRight = kOutlineLeft + 60;
constexpr int kOutlineBottom = kOutlineTop + 57;
constexpr int kCentreX = 31;
constexpr int kCentreY = 31;

std::uint8_t Alpha(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }

bool IsGrey(std::uint32_t p) {
  return ((p >> 16) & 0xff) == ((p >> 8) & 0xff) && ((p >> 8) & 0xff) == (p & 0xff) && (p & 0xff) != 0;
}

TEST(GameIcon, IsTheSamePictureEveryTime) {
  const IconPicture first = DrawGameIcon();
  EXPECT_EQ(first.size, kIconDrawnSize);
  EXPECT_EQ(first.argb, DrawGameIcon().argb);
}

TEST(GameIcon, ShowsABlueKingOnAWhiteOutlinedSquareAndIsClearAround) {
  const IconPicture icon = DrawGameIcon();
  for (int y = 0; y < icon.size; ++y) {
    for (int x = 0; x < icon.size; ++x) {
      const bool outside = x < kOutlineLeft || x > kOutlineRight || y < kOutlineTop || y > kOutlineBottom;
      const bool onOutline =
          !outside && (x == kOutlineLeft || x == kOutlineRight || y == kOutlineTop || y == kOutlineBottom);
      if (outside) {
        ASSERT_EQ(icon.At(x, y), kClear) << x << "," << y;
      } else if (onOutline) {
        ASSERT_EQ(icon.At(x, y), kWhite) << x << "," << y;
      } else {
        ASSERT_EQ(Alpha(icon.At(x, y)), 0xff) << x << "," << y;
      }
    }
  }
  // The piece's bright ring, the crown across its centre, and the grey rays of the board design in
  // the square's corners.
  EXPECT_EQ(icon.At(kCentreX + 23, kCentreY), kBrightBlue);
  EXPECT_EQ(icon.At(kCentreX - 23, kCentreY), kBrightBlue);
  EXPECT_EQ(icon.At(kCentreX, kCentreY + 5), kWhite);
  // The rays leave a few black pixels between them; most of every corner is grey.
  for (const auto& [left, top] :
       {std::pair{kOutlineLeft + 1, kOutlineTop + 1}, std::pair{kOutlineRight - 8, kOutlineTop + 1},
        std::pair{kOutlineLeft + 1, kOutlineBottom - 8}, std::pair{kOutlineRight - 8, kOutlineBottom - 8}}) {
    int grey = 0;
    for (int y = top; y < top + 8; ++y) {
      for (int x = left; x < left + 8; ++x) grey += IsGrey(icon.At(x, y)) ? 1 : 0;
    }
    EXPECT_GE(grey, 48) << left << "," << top;
  }
}

// A 4 x 4 picture: opaque red, clear and grey quarters, and one mixed.
IconPicture Quarters() {
  const std::uint32_t r = 0xffc00000u, g = 0xff404040u, b = 0xff0000ffu, c = kClear;
  IconPicture p;
  p.size = 4;
  p.argb = {r, r, c, c,  //
            r, r, c, c,  //
            g, g, r, c,  //
            g, g, b, c};
  return p;
}

TEST(ScaleIcon, WholeNumberEnlargementRepeatsEveryPixel) {
  const IconPicture source = Quarters();
  const IconPicture big = ScaleIcon(source, 12);
  ASSERT_EQ(big.size, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) ASSERT_EQ(big.At(x, y), source.At(x / 3, y / 3)) << x << "," << y;
  }
}

TEST(ScaleIcon, ReductionAveragesTheAreaAndClearPixelsLendNoColour) {
  const IconPicture half = ScaleIcon(Quarters(), 2);
  ASSERT_EQ(half.size, 2);
  EXPECT_EQ(half.At(0, 0), 0xffc00000u);  // all red
  EXPECT_EQ(half.At(1, 0), kClear);       // all clear
  EXPECT_EQ(half.At(0, 1), 0xff404040u);  // all grey
  // Half clear, a quarter red and a quarter blue: half opaque, the colour of the two alone.
  EXPECT_EQ(half.At(1, 1), 0x80600080u);
}

TEST(ScaleIcon, UnevenReductionKeepsAPlainPictureItsColourEverywhere) {
  IconPicture plain;
  plain.size = 64;
  plain.argb.assign(64 * 64, 0xff2a5f80u);
  for (const int size : {48, 32, 16, 3}) {
    const IconPicture scaled = ScaleIcon(plain, size);
    ASSERT_EQ(scaled.argb.size(), static_cast<std::size_t>(size * size));
    for (const std::uint32_t p : scaled.argb) ASSERT_EQ(p, 0xff2a5f80u) << size;
  }
}

// The share of the icon that the square covers.
double Coverage(const IconPicture& icon) {
  double sum = 0;
  for (const std::uint32_t p : icon.argb) sum += Alpha(p) / 255.0;
  return sum / static_cast<double>(icon.argb.size());
}

TEST(ScaleIcon, TheDesktopSizesOfTheIconCoverAsMuchAndKeepAnOpaqueCentre) {
  const IconPicture icon = DrawGameIcon();
  const double coverage = Coverage(icon);
  EXPECT_NEAR(coverage, 61.0 * 58.0 / (64.0 * 64.0), 1e-9);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const IconPicture scaled = ScaleIcon(icon, size);
    EXPECT_NEAR(Coverage(scaled), coverage, 0.005);
    EXPECT_EQ(Alpha(scaled.At(size / 2, size / 2)), 0xff);
  }
  EXPECT_EQ(ScaleIcon(icon, 64).argb, icon.argb);
}

}  // namespace
