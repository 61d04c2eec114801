#include "render/square_images.h"

namespace {

// The board designs, the values of BoardDesign.
constexpr int kDesignBubbles = 1;
constexpr int kDesignSplash = 2;
constexpr int kDesignVertigo = 3;
constexpr int kDesignTunnel = 4;
constexpr int kDesignStarBurst = 5;

// Every square image is captured from the 59 x 56 square area whose top-left pixel is (x, y).
constexpr int kSquareImageWidth = 59;
constexpr int kSquareImageHeight = 56;
// The piece centre, from the square area's top-left pixel.
constexpr int kPieceCentreDx = 29;
constexpr int kPieceCentreDy = 27;

// The designs paint in a rectangle one pixel larger than the square area, so that shapes are
// clipped at the square and not at the captured block.
constexpr int kPaintRightDx = kSquareImageWidth;    // 59
constexpr int kPaintBottomDy = kSquareImageHeight;  // 56

constexpr int kRampTop = 10;  // colour numbers 1..10 are the colour-scheme ramp

constexpr int kSplashRings = 50;
constexpr int kStarBurstRings = 35;
constexpr int kPieceRadius = 25;
constexpr int kPieceInnerRadius = 21;
// The mottling scans more than the square area; only the piece's own dark pixels are touched.
constexpr int kMottleSpan = 65;
// DrawKingCrown's reference point, from the square area's top-left pixel.
constexpr int kCrownDx = 4;
constexpr int kCrownDy = 6;

// Colour counters start at 0 and step before each use.
int StepThroughRamp(int k) { return k == kRampTop ? 1 : k + 1; }
int StepThroughRampAndWhite(int k) { return k < kOutlineColour ? k + 1 : 1; }

void CaptureSquare(ScreenServices& screen, int x, int y, SpriteImage& image) {
  screen.CaptureImage(x, y, x + kSquareImageWidth - 1, y + kSquareImageHeight - 1, image);
}

void SetPaintingArea(ScreenServices& screen, int x, int y, bool clear) {
  if (clear) {
    screen.SetViewport(x, y, x + kPaintRightDx, y + kPaintBottomDy, 0, 0);
  } else {
    screen.SetViewport(x, y, x + kPaintRightDx, y + kPaintBottomDy);
  }
}

// A texture grown row by row from the pixels above, drifting down the ramp and wrapping to its top.
void PaintBubbles(Game& game, int x, int y) {
  ScreenServices& screen = game.Screen;
  for (int py = y; py <= y + kSquareImageHeight - 1; ++py) {
    for (int px = x; px <= x + kSquareImageWidth - 1; ++px) {
      const int s =
          screen.GetPixel(px - 1, py - 1) + screen.GetPixel(px, py - 1) + screen.GetPixel(px + 1, py - 1);
      // Two draws in a fixed order, so that a seed always grows the same texture.
      const int up = Floor(screen.RandomUnit() * 2);
      const int down = Floor(screen.RandomUnit() * -2);
      int v = Floor(s / 3.0) + up + down;
      if (v > kRampTop || v < 0) v = kRampTop;
      if (v == 0) v = 1;
      screen.SetPixel(px, py, v);
    }
  }
  CaptureSquare(screen, x, y, game.EmptySquareImage);
}

// Concentric rings; the offset copies thicken each ring so that neighbouring rings leave no gaps.
void PaintSplash(Game& game, int x, int y) {
  ScreenServices& screen = game.Screen;
  screen.ResetViewport();
  SetPaintingArea(screen, x, y, true);
  const int cx = x + kPieceCentreDx;
  const int cy = y + kPieceCentreDy;
  int k = 0;
  for (int r = 1; r <= kSplashRings; ++r) {
    k = StepThroughRamp(k);
    screen.DrawCircle(cx - 1, cy, r, k);
    screen.DrawCircle(cx, cy - 1, r, k);
    screen.DrawCircle(cx, cy, r, k);
    screen.DrawCircle(cx, cy + 1, r, k);
    screen.DrawCircle(cx + 1, cy, r, k);
  }
  CaptureSquare(screen, x, y, game.EmptySquareImage);
  screen.ResetViewport();
}

// Rays from the centre to every pixel of the painting area's border; the colour runs on from edge
// to edge. The right, bottom and left rays aim one pixel outside and are clipped.
void PaintVertigo(Game& game, int x, int y) {
  ScreenServices& screen = game.Screen;
  screen.ResetViewport();
  SetPaintingArea(screen, x, y, true);
  const int cx = x + kPieceCentreDx;
  const int cy = y + kPieceCentreDy;
  int k = 0;
  auto ray = [&](int tx, int ty) {
    k = StepThroughRamp(k);
    screen.DrawLine(cx, cy, tx, ty, k);
  };
  for (int px = x; px <= x + kPaintRightDx; ++px) ray(px, y);
  for (int py = y; py <= y + kPaintBottomDy; ++py) ray(x + kPaintRightDx + 1, py);
  for (int px = x + kPaintRightDx; px >= x; --px) ray(px, y + kPaintBottomDy + 1);
  for (int py = y + kPaintBottomDy; py >= y; --py) ray(x - 1, py);
  CaptureSquare(screen, x, y, game.EmptySquareImage);
  screen.ResetViewport();
}

// Nested rectangles, each one pixel smaller and one ramp step lower than the last.
void PaintTunnel(Game& game, int x, int y) {
  ScreenServices& screen = game.Screen;
  screen.ResetViewport();
  SetPaintingArea(screen, x, y, true);
  int k = kRampTop;
  int a = x;
  int b = y;
  int c = x + kPaintRightDx;
  int d = y + kPaintBottomDy;
  while (c != a && d != b) {
    k = k == 1 ? kRampTop : k - 1;
    ++a;
    ++b;
    --c;
    --d;
    screen.DrawBox(a, b, c, d, k);
  }
  CaptureSquare(screen, x, y, game.EmptySquareImage);
  screen.ResetViewport();
}

// Crossed tall and flat ellipses; the area is not cleared, so the corners keep what was there.
void PaintStarBurst(Game& game, int x, int y) {
  ScreenServices& screen = game.Screen;
  SetPaintingArea(screen, x, y, false);
  const int cx = x + kPieceCentreDx;
  const int cy = y + kPieceCentreDy;
  int k = 0;
  for (int r = 1; r <= kStarBurstRings; ++r) {
    k = StepThroughRampAndWhite(k);
    screen.DrawCircle(cx, cy, r, k, {.aspect = k});
    screen.DrawCircle(cx, cy, r, k, {.aspect = 1.0 / k});
  }
  CaptureSquare(screen, x, y, game.EmptySquareImage);
  screen.ResetViewport();
}

// The pieces are painted over the design the square area shows, red first, then blue over the red
// king; a king is its man with the crown on top.
void PaintPieces(Game& game, int x, int y) {
  ScreenServices& screen = game.Screen;
  screen.ResetViewport();
  const int cx = x + kPieceCentreDx;
  const int cy = y + kPieceCentreDy;
  struct Pass {
    int bright;
    SpriteImage& man;
    SpriteImage& king;
  };
  const Pass passes[] = {{BrightColour(RedSide), game.RedManImage, game.RedKingImage},
                         {BrightColour(BlueSide), game.BlueManImage, game.BlueKingImage}};
  for (const Pass& pass : passes) {
    const int bright = pass.bright;
    const int dark = bright + 1;
    screen.DrawCircle(cx, cy, kPieceRadius, bright);
    screen.FloodFill(cx, cy, bright, bright);
    screen.DrawCircle(cx, cy, kPieceInnerRadius, dark);
    screen.FloodFill(cx, cy, dark, dark);
    for (int py = y; py <= y + kMottleSpan; ++py) {
      for (int px = x; px <= x + kMottleSpan; ++px) {
        if (screen.GetPixel(px, py) == dark) screen.SetPixel(px, py, bright + Floor(screen.RandomUnit() * 2));
      }
    }
    // A clean dark ring around the speckle.
    screen.DrawCircle(cx, cy, kPieceInnerRadius, dark);
    CaptureSquare(screen, x, y, pass.man);
    DrawKingCrown(game, x + kCrownDx, y + kCrownDy, kOutlineColour);
    CaptureSquare(screen, x, y, pass.king);
  }
  screen.PutImage(x, y, game.EmptySquareImage);
}

}  // namespace

void MakeSquareImages(Game& game, int kind, int x, int y) {
  switch (kind) {
    case kDesignBubbles: PaintBubbles(game, x, y); break;
    case kDesignSplash: PaintSplash(game, x, y); break;
    case kDesignVertigo: PaintVertigo(game, x, y); break;
    case kDesignTunnel: PaintTunnel(game, x, y); break;
    case kDesignStarBurst: PaintStarBurst(game, x, y); break;
    case kPieceImagesKind: PaintPieces(game, x, y); break;
    default: break;
  }
}

void DrawKingCrown(Game& game, int x, int y, int colour) {
  ScreenServices& screen = game.Screen;
  // Sides.
  screen.DrawLine(x + 18, y + 16, x + 18, y + 26, colour);
  screen.DrawLine(x + 33, y + 16, x + 33, y + 26, colour);
  // Three points and two notches.
  screen.DrawLine(x + 18, y + 16, x + 22, y + 20, colour);
  screen.DrawLine(x + 22, y + 20, x + 25, y + 16, colour);
  screen.DrawLine(x + 25, y + 16, x + 28, y + 20, colour);
  screen.DrawLine(x + 28, y + 20, x + 33, y + 16, colour);
  // A shallow curved base.
  screen.DrawCircle(x + 25, y + 26, 7, colour, {.start = kPi, .end = 2 * kPi, .aspect = 0.25});
  screen.FloodFill(x + 25, y + 26, colour, colour);
  // Three jewels above the points.
  for (int jewelDx : {18, 25, 32}) {
    screen.DrawCircle(x + jewelDx, y + 13, 1, colour);
    screen.FloodFill(x + jewelDx, y + 13, colour, colour);
  }
}
