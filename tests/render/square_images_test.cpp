#include "render/square_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/test_game.h"

namespace {

// The top-left square's interior, where the start-up makes the images.
constexpr int kX = 13;
constexpr int kY = 13;
constexpr int kWidth = 59;
constexpr int kHeight = 56;
constexpr int kCentreX = 29;  // the piece centre inside the image
constexpr int kCentreY = 27;

double FromCentre(int ix, int iy) { return std::hypot(ix - kCentreX, iy - kCentreY); }

bool SameClip(const ClipRect& a, const ClipRect& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

bool IsWholeScreen(const ClipRect& clip) { return SameClip(clip, ClipRect{}); }

void MakeDesignAndPieces(TestGame& t, int design) {
  t.screen.SeedRandom(4242);
  MakeSquareImages(t.game, design, kX, kY);
  MakeSquareImages(t.game, kPieceImagesKind, kX, kY);
}

struct PieceImage {
  const char* name;
  SpriteImage Game::*image;
};
const PieceImage kPieceImages[] = {{"RedManImage", &Game::RedManImage},
                                   {"BlueManImage", &Game::BlueManImage},
                                   {"RedKingImage", &Game::RedKingImage},
                                   {"BlueKingImage", &Game::BlueKingImage}};

TEST(SquareImages, EveryKindCapturesTheSquareAreaAndLeavesTheViewportAsDescribed) {
  const ClipRect callers{5, 5, 400, 300};
  for (int kind = 1; kind <= 6; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    TestGame t;
    if (kind == kPieceImagesKind) MakeSquareImages(t.game, 3, kX, kY);
    t.screen.SetViewport(callers.x1, callers.y1, callers.x2, callers.y2);
    MakeSquareImages(t.game, kind, kX, kY);
    if (kind == 1) {
      EXPECT_TRUE(SameClip(t.screen.ClipRegion(), callers));  // "Bubbles" sets no viewport
    } else {
      EXPECT_TRUE(IsWholeScreen(t.screen.ClipRegion()));
    }
    if (kind == kPieceImagesKind) {
      for (const PieceImage& piece : kPieceImages) {
        EXPECT_EQ((t.game.*piece.image).width, kWidth) << piece.name;
        EXPECT_EQ((t.game.*piece.image).height, kHeight) << piece.name;
      }
      // The bare design is back in the square area.
      EXPECT_TRUE(ShowsImage(t.screen, kX, kY, t.game.EmptySquareImage));
    } else {
      EXPECT_EQ(t.game.EmptySquareImage.width, kWidth);
      EXPECT_EQ(t.game.EmptySquareImage.height, kHeight);
      EXPECT_TRUE(ShowsImage(t.screen, kX, kY, t.game.EmptySquareImage));
    }
  }
}

TEST(SquareImages, UnknownKindsChangeNothing) {
  for (int kind : {0, 7, -1}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    TestGame t;
    t.MakeSquareImages();
    t.screen.SetViewport(20, 20, 200, 200);
    const Frame before = t.screen.Pixels();
    const std::vector<std::uint8_t> empty = t.game.EmptySquareImage.pixels;
    const std::vector<std::uint8_t> redMan = t.game.RedManImage.pixels;
    const std::vector<std::uint8_t> blueKing = t.game.BlueKingImage.pixels;
    MakeSquareImages(t.game, kind, kX, kY);
    EXPECT_EQ(t.screen.Pixels(), before);
    EXPECT_EQ(t.game.EmptySquareImage.pixels, empty);
    EXPECT_EQ(t.game.RedManImage.pixels, redMan);
    EXPECT_EQ(t.game.BlueKingImage.pixels, blueKing);
    EXPECT_TRUE(SameClip(t.screen.ClipRegion(), ClipRect{20, 20, 200, 200}));
  }
}

TEST(SquareImages, DesignsTwoToFourBlackenTheRingAroundThePaintingArea) {
  // The ring is (x - 1, y - 1)-(x + 60, y + 57): on the board, the square's own outline.
  const int ringPixels = 2 * 62 + 2 * 57;
  for (int design = 1; design <= 5; ++design) {
    SCOPED_TRACE("design " + std::to_string(design));
    TestGame t;
    t.screen.DrawBox(kX - 1, kY - 1, kX + 60, kY + 57, 11);
    MakeSquareImages(t.game, design, kX, kY);
    const int whiteLeft = CountColour(t.screen, kX - 1, kY - 1, kX + 60, kY - 1, 11) +
                          CountColour(t.screen, kX - 1, kY + 57, kX + 60, kY + 57, 11) +
                          CountColour(t.screen, kX - 1, kY, kX - 1, kY + 56, 11) +
                          CountColour(t.screen, kX + 60, kY, kX + 60, kY + 56, 11);
    EXPECT_EQ(whiteLeft, design >= 2 && design <= 4 ? 0 : ringPixels);
  }
}

TEST(SquareImages, BubblesUsesOnlyTheRampColours) {
  TestGame t;
  t.screen.SeedRandom(77);
  MakeSquareImages(t.game, 1, kX, kY);
  const SpriteImage& image = t.game.EmptySquareImage;
  for (int iy = 0; iy < kHeight; ++iy) {
    for (int ix = 0; ix < kWidth; ++ix) {
      const int colour = image.At(ix, iy);
      ASSERT_TRUE(colour >= 1 && colour <= 10) << "(" << ix << "," << iy << ") is " << colour;
    }
  }
  // Grown from the black row above: the first row drifts below 0 and wraps to 10 three times in
  // four, and the remaining 0 becomes 1.
  int tens = 0;
  int ones = 0;
  for (int ix = 0; ix < kWidth; ++ix) {
    tens += image.At(ix, 0) == 10;
    ones += image.At(ix, 0) == 1;
  }
  EXPECT_EQ(tens + ones, kWidth);
  EXPECT_GT(tens, ones);
  EXPECT_GT(ones, 0);
}

TEST(SquareImages, SplashRingsRiseOutwardThroughTheRamp) {
  TestGame t;
  MakeSquareImages(t.game, 2, kX, kY);
  const SpriteImage& image = t.game.EmptySquareImage;
  EXPECT_EQ(image.At(kCentreX, kCentreY), 1);  // the centre is the first ring's thickening
  // Along the axis to the right, distance d is last painted by ring d + 1 of the copy one pixel
  // to the left, which has colour (d mod 10) + 1.
  for (int d = 1; kCentreX + d < kWidth; ++d) {
    EXPECT_EQ(image.At(kCentreX + d, kCentreY), d % 10 + 1) << "distance " << d;
  }
}

TEST(SquareImages, VertigoDrawsAllRaysInOrder) {
  TestGame t;
  MakeSquareImages(t.game, 3, kX, kY);
  const SpriteImage& image = t.game.EmptySquareImage;
  // Every ray starts at the centre, so the centre shows the 234th ray's colour.
  EXPECT_EQ(image.At(kCentreX, kCentreY), 4);
  // The top edge's rays come first, left to right, so each top pixel shows its own ray's colour.
  for (int ix = 0; ix < kWidth; ++ix) EXPECT_EQ(image.At(ix, 0), ix % 10 + 1) << "column " << ix;
}

TEST(SquareImages, TunnelBoxesStepDownTheRampInward) {
  TestGame t;
  MakeSquareImages(t.game, 4, kX, kY);
  const SpriteImage& image = t.game.EmptySquareImage;
  for (int ix = 0; ix < kWidth; ++ix) EXPECT_EQ(image.At(ix, 0), 0) << "top row, column " << ix;
  for (int iy = 0; iy < kHeight; ++iy) EXPECT_EQ(image.At(0, iy), 0) << "left column, row " << iy;
  // The outermost box runs along the image's last column and row too.
  EXPECT_EQ(image.At(kWidth - 1, kHeight - 1), 9);
  EXPECT_EQ(image.At(kWidth - 1, 1), 9);
  EXPECT_EQ(image.At(1, kHeight - 1), 9);
  // The top-left corner of box j: colours 9, 8, ..., 1, then 10 again.
  for (int j = 1; j <= 27; ++j) EXPECT_EQ(image.At(j, j), (9 - j + 20) % 10 + 1) << "box " << j;
  // The 28th and last box is a line of four pixels in colour 2.
  for (int ix = 28; ix <= 31; ++ix) EXPECT_EQ(image.At(ix, 28), 2) << "column " << ix;
}

TEST(SquareImages, StarBurstLeavesTheCornersBlackInEveryImage) {
  TestGame t;
  MakeDesignAndPieces(t, 5);
  std::vector<const SpriteImage*> images{&t.game.EmptySquareImage};
  for (const PieceImage& piece : kPieceImages) images.push_back(&(t.game.*piece.image));
  int cornerPixels = 0;
  for (int iy = 0; iy < kHeight; ++iy) {
    for (int ix = 0; ix < kWidth; ++ix) {
      if (FromCentre(ix, iy) <= 36.0) continue;  // the rings reach 35 pixels along the axes only
      ++cornerPixels;
      for (const SpriteImage* image : images)
        ASSERT_EQ(image->At(ix, iy), 0) << "(" << ix << "," << iy << ")";
    }
  }
  EXPECT_GT(cornerPixels, 40);
  // Every eleventh ring pair is white.
  EXPECT_GT(CountColour(t.screen, kX, kY, kX + kWidth - 1, kY + kHeight - 1, 11), 0);
}

TEST(SquareImages, StarBurstPaintsOverWhatTheAreaShows) {
  TestGame t;
  t.screen.FillBox(kX, kY, kX + kWidth, kY + kHeight, 7);
  MakeSquareImages(t.game, 5, kX, kY);
  EXPECT_EQ(t.game.EmptySquareImage.At(0, 0), 7);
  EXPECT_EQ(t.game.EmptySquareImage.At(kWidth - 1, kHeight - 1), 7);
}

// The pieces on each design: a bright ring, a dark ring at radius 21, a speckle inside; the design
// untouched outside the disc; the blue piece the red one in blue; the king the man with a crown.
TEST(SquareImages, PiecesStandOnTheDesignAndDifferOnlyInPieceColours) {
  for (int design = 1; design <= 5; ++design) {
    SCOPED_TRACE("design " + std::to_string(design));
    TestGame t;
    MakeDesignAndPieces(t, design);
    const Game& g = t.game;
    const SpriteImage& empty = g.EmptySquareImage;
    int redSpeckle[2] = {0, 0};
    int blueSpeckle[2] = {0, 0};
    for (int iy = 0; iy < kHeight; ++iy) {
      for (int ix = 0; ix < kWidth; ++ix) {
        SCOPED_TRACE("(" + std::to_string(ix) + "," + std::to_string(iy) + ")");
        const double r = FromCentre(ix, iy);
        const int red = g.RedManImage.At(ix, iy);
        const int blue = g.BlueManImage.At(ix, iy);
        if (r > 26.0) {
          for (const PieceImage& piece : kPieceImages)
            ASSERT_EQ((g.*piece.image).At(ix, iy), empty.At(ix, iy));
          continue;
        }
        // Red and blue differ exactly where the piece is.
        ASSERT_EQ(red == 12 || red == 13, blue == 14 || blue == 15);
        if (red != 12 && red != 13) {
          ASSERT_EQ(red, blue);
        }
        if (r >= 22.0 && r <= 24.0) {  // the solid bright ring
          ASSERT_EQ(red, 12);
          ASSERT_EQ(blue, 14);
        }
        if (r < 20.0) {
          ASSERT_TRUE(red == 12 || red == 13);
          ++redSpeckle[red - 12];
          ++blueSpeckle[blue - 14];
        }
        // A king is its man with white added inside the crown's box only.
        for (auto [man, king] : {std::pair{red, int{g.RedKingImage.At(ix, iy)}},
                                 std::pair{blue, int{g.BlueKingImage.At(ix, iy)}}}) {
          if (king == man) continue;
          ASSERT_EQ(king, 11);
          ASSERT_TRUE(ix >= 21 && ix <= 37 && iy >= 18 && iy <= 34);
        }
      }
    }
    // The inner disc is a random mix of both colours of each side.
    EXPECT_GT(redSpeckle[0], 100);
    EXPECT_GT(redSpeckle[1], 100);
    EXPECT_GT(blueSpeckle[0], 100);
    EXPECT_GT(blueSpeckle[1], 100);
    // A clean dark ring at radius 21.
    for (auto [ix, iy] : {std::pair{kCentreX + 21, kCentreY}, std::pair{kCentreX - 21, kCentreY},
                          std::pair{kCentreX, kCentreY - 21}, std::pair{kCentreX, kCentreY + 21}}) {
      EXPECT_EQ(g.RedManImage.At(ix, iy), 13);
      EXPECT_EQ(g.BlueManImage.At(ix, iy), 15);
    }
    // The crown is solid across the piece's centre.
    for (const SpriteImage* king : {&g.RedKingImage, &g.BlueKingImage}) {
      EXPECT_EQ(king->At(kCentreX, kCentreY), 11);
      EXPECT_EQ(king->At(kCentreX, kCentreY + 5), 11);
    }
    EXPECT_TRUE(ShowsImage(t.screen, kX, kY, empty));
  }
}

TEST(DrawKingCrown, DrawsASolidCrownWithThreeJewels) {
  TestGame t;
  constexpr int x = 100;
  constexpr int y = 100;
  DrawKingCrown(t.game, x, y, 11);
  // Nothing outside the crown's span: the fill stayed inside the outline.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 11),
            CountColour(t.screen, x + 17, y + 12, x + 33, y + 28, 11));
  // Solid between the sides, from below the notches down to the base.
  EXPECT_EQ(CountColour(t.screen, x + 18, y + 21, x + 33, y + 26, 11), 16 * 6);
  EXPECT_EQ(t.screen.PixelAt(x + 25, y + 27), 11);  // the base curves below the sides
  for (int jewel : {18, 25, 32}) EXPECT_EQ(t.screen.PixelAt(x + jewel, y + 13), 11) << "jewel " << jewel;
  // The notches stay open above the zigzag.
  EXPECT_EQ(t.screen.PixelAt(x + 22, y + 17), 0);
  EXPECT_EQ(t.screen.PixelAt(x + 28, y + 17), 0);
}

}  // namespace
