#include "render/playing_screen.h"

#include <iterator>

#include "core/move_rules.h"
#include "render/square_images.h"

namespace {

// The board panel; pixel rows and columns 0 and 1 stay black.
constexpr int kBoardPanelLeft = 2;
constexpr int kBoardPanelTop = 2;
constexpr int kBoardPanelRight = 502;
constexpr int kBoardPanelBottom = 479;
// The two side panels right of the board; row 240 belongs to both.
constexpr int kPanelLeft = 503;
constexpr int kPanelRight = 639;
constexpr int kUpperPanelTop = 2;
constexpr int kPanelSeam = 240;
constexpr int kLowerPanelBottom = 479;
constexpr int kPanelCentreX = 571;
constexpr int kUpperPanelCentreY = 120;
constexpr int kLowerPanelCentreY = 360;
constexpr int kPanelRings = 125;

// The crown emblems, and the rectangle that holds the upper crown's fill; the lower crown lies
// kLowerPanelOffset rows further down.
constexpr int kCrownEmblemX = 535;
constexpr int kUpperCrownEmblemY = 60;
constexpr int kLowerCrownEmblemY = 300;
constexpr int kLowerPanelOffset = kLowerCrownEmblemY - kUpperCrownEmblemY;
constexpr int kSpeckleLeft = 536;
constexpr int kSpeckleRight = 605;
constexpr int kSpeckleTop = 90;
constexpr int kSpeckleBottom = 141;

// The square images are made on the top-left square's interior.
constexpr int kImageSquareX = kBoardLeft + 1;
constexpr int kImageSquareY = kBoardTop + 1;

constexpr int kBands = 10;

// A machine that draws this screen faster than this gets the standard animation pace.
constexpr float kFastDrawingSeconds = 4.25f;
constexpr int kFastDelayCount = 3000;

// Crossed tall and flat ellipses in both panels, clipped to each panel; every eleventh pair white.
void SidePanelPattern(Game& game) {
  ScreenServices& screen = game.Screen;
  int k = 0;
  for (int i = 1; i <= kPanelRings; ++i) {
    k = k < kOutlineColour ? k + 1 : 1;
    screen.SetViewport(kPanelLeft, kUpperPanelTop, kPanelRight, kPanelSeam);
    screen.DrawCircle(kPanelCentreX, kUpperPanelCentreY, i, k, {.aspect = k});
    screen.DrawCircle(kPanelCentreX, kUpperPanelCentreY, i, k, {.aspect = 1.0 / k});
    screen.SetViewport(kPanelLeft, kPanelSeam, kPanelRight, kLowerPanelBottom);
    screen.DrawCircle(kPanelCentreX, kLowerPanelCentreY, i, k, {.aspect = k});
    screen.DrawCircle(kPanelCentreX, kLowerPanelCentreY, i, k, {.aspect = 1.0 / k});
  }
}

// Each crown's fill, in the side's dark colour, becomes a random mix of its two colours.
void SpeckleCrowns(Game& game) {
  ScreenServices& screen = game.Screen;
  const int red = BrightColour(RedSide);
  const int blue = BrightColour(BlueSide);
  for (int x = kSpeckleLeft; x <= kSpeckleRight; ++x) {
    for (int y = kSpeckleTop; y <= kSpeckleBottom; ++y) {
      if (screen.GetPixel(x, y) == red + 1) screen.SetPixel(x, y, red + Floor(screen.RandomUnit() * 2));
      const int lowerY = y + kLowerPanelOffset;
      if (screen.GetPixel(x, lowerY) == blue + 1) {
        screen.SetPixel(x, lowerY, blue + Floor(screen.RandomUnit() * 2));
      }
    }
  }
}

// The bands of a panel: the outermost runs along the panel's edge.
void DrawPanelBands(Game& game, int left, int top, int right, int bottom) {
  DrawFrameBands(game, left - 1, top - 1, right + 1, bottom + 1);
}

void DrawStartingSquare(Game& game, int row, int col) {
  const int x0 = SquareX(col);
  const int y0 = SquareY(row);
  DrawSquareOutline(game, x0, y0);
  const int code = StartingCellCode(row);
  DrawSquareImage(game, x0, y0, SquareImageFor(game, code));
  game.BoardGrid(row, col) = code;
}

}  // namespace

void DrawPlayingScreen(Game& game) {
  ScreenServices& screen = game.Screen;
  const float t0 = screen.ClockSeconds();
  SidePanelPattern(game);
  screen.ResetViewport();
  DrawCrownEmblem(game, kCrownEmblemX, kUpperCrownEmblemY, BrightColour(RedSide));
  DrawCrownEmblem(game, kCrownEmblemX, kLowerCrownEmblemY, BrightColour(BlueSide));
  SpeckleCrowns(game);
  // The design chosen (3, "Vertigo", unless the player kept another from an earlier run).
  MakeSquareImages(game, game.Settings.BoardDesign, kImageSquareX, kImageSquareY);
  MakeSquareImages(game, kPieceImagesKind, kImageSquareX, kImageSquareY);
  SetUpBoard(game);
  // The lower panel's bands come last and own row 240.
  DrawPanelBands(game, kBoardPanelLeft, kBoardPanelTop, kBoardPanelRight, kBoardPanelBottom);
  DrawPanelBands(game, kPanelLeft, kUpperPanelTop, kPanelRight, kPanelSeam);
  DrawPanelBands(game, kPanelLeft, kPanelSeam, kPanelRight, kLowerPanelBottom);
  const float t1 = screen.ClockSeconds();
  // A reading across midnight gives a negative difference, which counts as fast.
  if (t1 - t0 < kFastDrawingSeconds) game.DelayCount = kFastDelayCount;
}

void SetUpBoard(Game& game) {
  game.GameOver = false;
  // Odd columns with odd rows, then even columns with even rows: the 32 playable squares.
  for (int first : {1, 2}) {
    for (int col = first; col <= 8; col += 2) {
      for (int row = first; row <= 8; row += 2) DrawStartingSquare(game, row, col);
    }
  }
  game.Screen.DrawBox(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, kOutlineColour);
}

void DrawFrameBands(Game& game, int x1, int y1, int x2, int y2) {
  // Colours rise outward, so with cycling on the bands seem to move inward.
  for (int k = kBands; k >= 1; --k) {
    ++x1;
    ++y1;
    --x2;
    --y2;
    game.Screen.DrawBox(x1, y1, x2, y2, k);
  }
}

void DrawCrownEmblem(Game& game, int x, int y, int colour) {
  ScreenServices& screen = game.Screen;
  screen.DrawLine(x + 1, y + 45, x + 1, y + 75, colour);
  screen.DrawLine(x + 71, y + 45, x + 71, y + 75, colour);
  // The base, the lower half of a flat ellipse from (1, 70) to (71, 70).
  screen.DrawCircle(x + 36, y + 70, 35, colour, {.start = kPi, .end = 0.0, .aspect = 1.0 / 3.0});
  // Four points up and three notches.
  static constexpr int kTopEdge[][2] = {{1, 45},  {10, 30}, {15, 48}, {25, 33}, {36, 50},
                                        {45, 33}, {55, 48}, {60, 30}, {71, 45}};
  for (std::size_t i = 0; i + 1 < std::size(kTopEdge); ++i) {
    screen.DrawLine(x + kTopEdge[i][0], y + kTopEdge[i][1], x + kTopEdge[i + 1][0], y + kTopEdge[i + 1][1],
                    colour);
  }
  // The fill takes the side's dark colour, which the speckle then mixes with the bright one.
  screen.FloodFill(x + 50, y + 50, colour + 1, colour);
}
