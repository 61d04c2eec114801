#include "render/lettering.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace {

struct Point {
  double x, y;
};

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Draws outlines and fills relative to an origin, in one outline colour. Arcs are ellipse quarters
// and halves that begin and end on the ellipse's axes, so that they meet the straight edges exactly.
class Outliner {
 public:
  Outliner(ScreenServices& screen, double x, double y, int colour, double arcHeightScale = 1.0)
      : screen_(screen), x_(x), y_(y), colour_(colour), arcHeightScale_(arcHeightScale) {}

  void Line(double x1, double y1, double x2, double y2) const {
    screen_.DrawLine(x_ + x1, y_ + y1, x_ + x2, y_ + y2, colour_);
  }
  // Straight edges from point to point, left open.
  void Path(std::initializer_list<Point> points) const {
    const Point* previous = nullptr;
    for (const Point& point : points) {
      if (previous) Line(previous->x, previous->y, point.x, point.y);
      previous = &point;
    }
  }
  // Straight edges from point to point and back to the first.
  void Polygon(std::initializer_list<Point> points) const {
    Path(points);
    Line(std::data(points)[points.size() - 1].x, std::data(points)[points.size() - 1].y, points.begin()->x,
         points.begin()->y);
  }
  void Box(double x1, double y1, double x2, double y2) const {
    screen_.DrawBox(x_ + x1, y_ + y1, x_ + x2, y_ + y2, colour_);
  }
  // The part of the ellipse centred at (cx, cy) with half-widths rx and ry from angle `from` to angle
  // `to` (degrees, anticlockwise on the screen, 0 pointing right). Under a world window a radius
  // counts in horizontal units, so the height goes through a smaller radius or aspect there to keep
  // the strokes' weight.
  void Arc(double cx, double cy, double rx, double ry, double from, double to) const {
    const double height = ry * arcHeightScale_;
    screen_.DrawCircle(x_ + cx, y_ + cy, std::max(rx, height), colour_,
                       {.start = Radians(from), .end = Radians(to), .aspect = height / rx});
  }
  void Ellipse(double cx, double cy, double rx, double ry) const {
    const double height = ry * arcHeightScale_;
    screen_.DrawCircle(x_ + cx, y_ + cy, std::max(rx, height), colour_, {.aspect = height / rx});
  }
  void Fill(double px, double py, int paint) const { screen_.FloodFill(x_ + px, y_ + py, paint, colour_); }

 private:
  ScreenServices& screen_;
  double x_, y_;
  int colour_;
  double arcHeightScale_;
};

// ---------------------------------------------------------------------------------------------
// The banner's stencil capitals, each in its 100 x 110 cell. Every part of a letter is a closed
// outline; the gaps between the parts are the stencil's bridges, and they open every counter to the
// background, which the black fill takes away.

void StencilD(const Outliner& o) {
  o.Box(10, 8, 32, 102);
  o.Path({{42, 8}, {55, 8}});
  o.Arc(55, 55, 35, 47, 270, 90);
  o.Path({{55, 102}, {42, 102}, {42, 80}, {55, 80}});
  o.Arc(55, 55, 13, 25, 270, 90);
  o.Path({{55, 30}, {42, 30}, {42, 8}});
}

void StencilE(const Outliner& o) {
  o.Box(10, 8, 32, 102);
  o.Box(42, 8, 88, 28);
  o.Box(42, 46, 80, 64);
  o.Box(42, 82, 88, 102);
}

// Slab serifs keep the narrow letter from leaving gaps on either side.
void StencilI(const Outliner& o) {
  o.Box(14, 8, 62, 26);
  o.Box(27, 36, 49, 74);
  o.Box(14, 84, 62, 102);
}

void StencilO(const Outliner& o) {
  o.Arc(45, 55, 35, 47, 90, 270);
  o.Path({{45, 102}, {45, 80}});
  o.Arc(45, 55, 13, 25, 90, 270);
  o.Path({{45, 30}, {45, 8}});
  o.Arc(55, 55, 35, 47, 270, 90);
  o.Path({{55, 102}, {55, 80}});
  o.Arc(55, 55, 13, 25, 270, 90);
  o.Path({{55, 30}, {55, 8}});
}

void StencilR(const Outliner& o) {
  o.Box(10, 8, 32, 102);
  o.Path({{42, 8}, {55, 8}});
  o.Arc(55, 35, 33, 27, 270, 90);
  o.Path({{55, 62}, {90, 102}, {64, 102}, {42, 77}, {42, 44}, {55, 44}});
  o.Arc(55, 35, 11, 9, 270, 90);
  o.Path({{55, 26}, {42, 26}, {42, 8}});
}

// Two three-quarter rings, the upper open to the lower right, the lower open to the upper left.
void StencilS(const Outliner& o) {
  o.Path({{90, 36}, {68, 36}});
  o.Arc(50, 36, 40, 28, 0, 270);
  o.Arc(50, 74, 18, 10, 180, 90);
  o.Path({{32, 74}, {10, 74}});
  o.Arc(50, 74, 40, 28, 180, 90);
  o.Arc(50, 36, 18, 10, 0, 270);
}

void StencilT(const Outliner& o) {
  o.Box(8, 8, 92, 28);
  o.Box(39, 38, 61, 102);
}

void StencilU(const Outliner& o) {
  o.Path({{10, 8}, {10, 62}});
  o.Arc(50, 62, 40, 40, 180, 360);
  o.Path({{90, 62}, {90, 8}, {68, 8}, {68, 62}});
  o.Arc(50, 62, 18, 22, 180, 360);
  o.Path({{32, 62}, {32, 8}, {10, 8}});
}

void StencilV(const Outliner& o) {
  o.Polygon({{8, 8}, {30, 8}, {50, 78}, {70, 8}, {92, 8}, {62, 102}, {38, 102}});
}

struct BannerGlyph {
  char letter;
  void (*outline)(const Outliner&);
  bool narrow = false;               // cut out of the narrow texture
  double shiftBefore = 0;            // the pen moves this far left before the letter, for a tighter fit
  double shiftAfter = 0;             // and this far left after it
  std::vector<Point> counters = {};  // black fill points besides the background's
};

// The background of every cell is reached from its top-left corner.
constexpr Point kCellBackground{2, 2};

const std::array<BannerGlyph, 9>& BannerGlyphs() {
  static const std::array<BannerGlyph, 9> glyphs{{
      {'D', StencilD, false, 0, 0, {{50, 55}}},
      {'E', StencilE},
      {'I', StencilI, true, 0, 18},
      {'O', StencilO, false, 0, 0, {{50, 55}}},
      {'R', StencilR, false, 0, 0, {{48, 35}}},
      {'S', StencilS},
      {'T', StencilT},
      {'U', StencilU},
      {'V', StencilV, false, 8, 0},
  }};
  return glyphs;
}

const BannerGlyph* FindBannerGlyph(float code) {
  for (const BannerGlyph& glyph : BannerGlyphs()) {
    if (code == static_cast<float>(glyph.letter - 'A' + 1)) return &glyph;
  }
  return nullptr;
}

// How much flatter than its radius says an arc must be drawn under the reduced banner's world
// window, whose vertical scale is smaller than its horizontal one.
double ReducedArcHeightScale(const ScreenServices& screen) {
  const ClipRect& clip = screen.ClipRegion();
  const double scaleX = (clip.x2 - clip.x1) / (kReducedBannerWindow.x2 - kReducedBannerWindow.x1);
  const double scaleY = (clip.y2 - clip.y1) / (kReducedBannerWindow.y2 - kReducedBannerWindow.y1);
  return scaleY / scaleX;
}

// ---------------------------------------------------------------------------------------------
// The word-mark's lettering: `Vandrelisk` in red over the crown, offsets from the word-mark's
// reference point. Lower-case letters stand between the x-height line and the baseline; d, l and k
// rise to the ascender line, the capital a little higher.

constexpr double kBaseline = 185;
constexpr double kXHeight = 115;
constexpr double kAscender = 45;
constexpr double kCapital = 25;

void LetterV(const Outliner& o) {
  o.Polygon({{-80, kCapital},
             {-60, kCapital},
             {-38, 135},
             {-20, kCapital},
             {-10, kCapital},
             {-36, kBaseline},
             {-48, kBaseline}});
  o.Fill(-68, 35, kWordMarkLetterFill);
}

// A bowl whose right side is the stem; with `stemTop` above the x-height it is a d.
void BowlAndStem(const Outliner& o, double left, double stemTop) {
  const double centre = left + 24;
  const double stemLeft = left + 32;
  const double stemRight = left + 46;
  o.Arc(centre, 150, 24, 35, 90, 270);
  o.Path({{centre, kBaseline}, {stemRight, kBaseline}, {stemRight, stemTop}});
  if (stemTop < kXHeight) {
    o.Path({{stemRight, stemTop}, {stemLeft, stemTop}, {stemLeft, kXHeight}, {centre, kXHeight}});
  } else {
    o.Line(stemRight, kXHeight, centre, kXHeight);
  }
  // The counter.
  o.Arc(centre, 150, 10, 21, 90, 270);
  o.Path({{centre, 171}, {stemLeft, 171}, {stemLeft, 129}, {centre, 129}});
  o.Fill(left + 7, 150, kWordMarkLetterFill);
}

void LetterA(const Outliner& o) { BowlAndStem(o, 6, kXHeight); }

void LetterN(const Outliner& o) {
  o.Path({{58, kBaseline}, {58, 137}});
  o.Arc(82, 137, 24, 22, 0, 180);
  o.Path({{106, 137}, {106, kBaseline}, {92, kBaseline}, {92, 137}});
  o.Arc(82, 137, 10, 8, 0, 180);
  o.Path({{72, 137}, {72, kBaseline}, {58, kBaseline}});
  o.Fill(65, 160, kWordMarkLetterFill);
}

void LetterD(const Outliner& o) { BowlAndStem(o, 112, kAscender); }

void LetterR(const Outliner& o) {
  o.Path({{164, kBaseline}, {164, 135}});
  o.Arc(184, 135, 20, 20, 90, 180);
  o.Path({{184, kXHeight}, {198, kXHeight}, {198, 129}, {184, 129}});
  o.Arc(184, 135, 6, 6, 90, 180);
  o.Path({{178, 135}, {178, kBaseline}, {164, kBaseline}});
  o.Fill(171, 160, kWordMarkLetterFill);
}

void LetterE(const Outliner& o) {
  o.Arc(226, 148, 22, 33, 0, 180);
  o.Arc(226, 148, 22, 37, 180, 270);
  o.Path({{226, kBaseline}, {244, kBaseline}, {244, 171}, {226, 171}});
  o.Arc(226, 160, 8, 11, 180, 270);
  o.Path({{218, 160}, {248, 160}, {248, 148}});
  // The counter above the bar.
  o.Arc(226, 148, 8, 19, 0, 180);
  o.Line(218, 148, 234, 148);
  o.Fill(211, 150, kWordMarkLetterFill);
}

void LetterL(const Outliner& o) {
  o.Box(254, kAscender, 268, kBaseline);
  o.Fill(261, 100, kWordMarkLetterFill);
}

void LetterI(const Outliner& o) {
  o.Box(276, kXHeight, 290, kBaseline);
  o.Ellipse(283, 95, 8, 8);
  o.Fill(283, 150, kWordMarkLetterFill);
  o.Fill(283, 95, kWordMarkLetterFill);
}

void LetterS(const Outliner& o) {
  o.Path({{348, 136}, {334, 136}});
  o.Arc(327, 136, 21, 21, 0, 270);
  o.Arc(327, 165, 7, 8, 180, 90);
  o.Path({{320, 165}, {306, 165}});
  o.Arc(327, 165, 21, 20, 180, 90);
  o.Arc(327, 136, 7, 9, 0, 270);
  o.Fill(327, 121, kWordMarkLetterFill);
}

void LetterK(const Outliner& o) {
  o.Box(354, kAscender, 368, kBaseline);
  o.Polygon({{368, 140},
             {384, kXHeight},
             {399, kXHeight},
             {377, 150},
             {399, kBaseline},
             {384, kBaseline},
             {368, 160}});
  o.Fill(361, 100, kWordMarkLetterFill);
  o.Fill(372, 150, kWordMarkLetterFill);
}

struct Jewel {
  std::array<Point, 4> corners;
  Point fill;
};

constexpr std::array<Jewel, 4> kJewels{{
    {{{{20, 50}, {50, 0}, {80, 50}, {50, 80}}}, {50, 60}},
    {{{{130, 5}, {100, 50}, {130, 85}, {160, 50}}}, {130, 60}},
    {{{{180, 50}, {208, 5}, {234, 50}, {208, 80}}}, {208, 60}},
    {{{{250, 50}, {275, 5}, {290, 50}, {275, 80}}}, {275, 60}},
}};

constexpr std::array<Point, 10> kCrownTop{{{0, 50},
                                           {10, 10},
                                           {50, 80},
                                           {90, 22},
                                           {130, 85},
                                           {170, 21},
                                           {210, 80},
                                           {240, 20},
                                           {275, 75},
                                           {300, 15}}};

}  // namespace

void DrawWordMark(Game& game, double p, double q) {
  ScreenServices& screen = game.Screen;
  for (const Jewel& jewel : kJewels) {
    for (std::size_t i = 0; i < jewel.corners.size(); ++i) {
      const Point& from = jewel.corners[i];
      const Point& to = jewel.corners[(i + 1) % jewel.corners.size()];
      screen.DrawLine(p + from.x, q + from.y, p + to.x, q + to.y, kWordMarkJewelOutline);
    }
    screen.FloodFill(p + jewel.fill.x, q + jewel.fill.y, kWordMarkJewelFill, kWordMarkJewelOutline);
  }

  screen.DrawLine(p, q + 150, p, q + 50, kWordMarkCrownOutline);
  screen.DrawLine(p + 300, q + 150, p + 300, q + 15, kWordMarkCrownOutline);
  // The base: the lower half of a flat ellipse and one degree more, so it meets the right side.
  screen.DrawCircle(p + 150, q + 150, 150, kWordMarkCrownOutline,
                    {.start = kPi, .end = 0.017453, .aspect = 1.0 / 3.0});
  for (std::size_t i = 1; i < kCrownTop.size(); ++i) {
    screen.DrawLine(p + kCrownTop[i - 1].x, q + kCrownTop[i - 1].y, p + kCrownTop[i].x, q + kCrownTop[i].y,
                    kWordMarkCrownOutline);
  }
  screen.FloodFill(p + 200, q + 100, kWordMarkCrownFill, kWordMarkCrownOutline);

  const Outliner letters(screen, p, q, kWordMarkLetterOutline);
  for (auto* letter :
       {LetterV, LetterA, LetterN, LetterD, LetterR, LetterE, LetterL, LetterI, LetterS, LetterK}) {
    letter(letters);
  }
}

void DrawBannerLetters(Game& game, double x, double y, int colour, int style) {
  ScreenServices& screen = game.Screen;
  const double arcHeightScale = style == kBannerFullStyle ? 1.0 : ReducedArcHeightScale(screen);
  for (std::size_t i = 1; i < game.GlyphCodeList.size(); ++i) {
    if (screen.PollKeyOrClick()) {  // a click counts as a key
      screen.ClearScreen();
      game.MenuResult = MenuClosed;
      return;
    }
    const float code = game.GlyphCodeList[i];
    if (code == kGlyphListEnd) return;
    if (const BannerGlyph* glyph = FindBannerGlyph(code)) {
      x -= glyph->shiftBefore;
      if (style != kBannerFullStyle) {
        screen.PutImage(x, y, game.TitleTextureNarrow);
      } else if (glyph->narrow) {
        screen.PutImage(x, y, game.TitleTextureNarrow);
        screen.PutImage(x + 25, y, game.TitleTextureNarrow);
      } else {
        screen.PutImage(x, y, game.TitleTextureWide);
      }
      const Outliner stencil(screen, x, y, colour, arcHeightScale);
      glyph->outline(stencil);
      stencil.Fill(kCellBackground.x, kCellBackground.y, 0);
      for (const Point& counter : glyph->counters) stencil.Fill(counter.x, counter.y, 0);
      x -= glyph->shiftAfter;
    }
    x += kBannerPenAdvance;
  }
}

void SetGlyphCodeList(Game& game, std::string_view word) {
  std::size_t index = 1;
  for (char letter : word) game.GlyphCodeList.at(index++) = static_cast<float>(letter - 'A' + 1);
  game.GlyphCodeList.at(index) = kGlyphListEnd;
}
