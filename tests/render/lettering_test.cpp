#include "render/lettering.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_game.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The word-mark

struct Spot {
  const char* what;
  int dx, dy;  // from the word-mark's reference point
};

// Gold that the lettering must leave alone: between the letters, above and below them, and in the
// counters of a, d and e.
const std::vector<Spot> kGoldAroundLetters = {
    {"crown fill point", 200, 100}, {"above n", 100, 100},         {"below the baseline", 150, 195},
    {"between n and d", 109, 150},  {"between d and r", 161, 150}, {"between r and e", 201, 150},
    {"between e and l", 251, 150},  {"between l and i", 272, 150}, {"counter of a", 28, 150},
    {"counter of d", 134, 150},     {"counter of e", 226, 140},
};

// A point inside every closed part of every letter.
const std::vector<Spot> kInsideLetters = {
    {"V", -68, 35},     {"a", 13, 150},  {"n", 65, 160},       {"d stem", 151, 100},
    {"r", 171, 160},    {"e", 211, 150}, {"l", 261, 100},      {"i stem", 283, 150},
    {"i dot", 283, 95}, {"s", 327, 121}, {"k stem", 361, 100}, {"k arms", 372, 150},
};

class WordMarkAt : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WordMarkAt, LetterFillsStayInsideTheirLetters) {
  TestGame t;
  const auto [p, q] = GetParam();
  DrawWordMark(t.game, p, q);

  for (const Spot& spot : kGoldAroundLetters) {
    EXPECT_EQ(t.screen.PixelAt(p + spot.dx, q + spot.dy), kWordMarkCrownFill) << spot.what;
  }
  for (const Spot& spot : kInsideLetters) {
    EXPECT_EQ(t.screen.PixelAt(p + spot.dx, q + spot.dy), kWordMarkLetterFill) << spot.what;
  }
  // The black around the word-mark: a leaking fill would have flooded it.
  EXPECT_EQ(t.screen.PixelAt(0, 479), 0);
  EXPECT_EQ(t.screen.PixelAt(639, 0), 0);
  EXPECT_EQ(t.screen.PixelAt(p + 150, q + 215), 0);  // below the crown's lowest point
  // No letter colour outside the lettering's band.
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, q + 24, kWordMarkLetterFill), 0);
  EXPECT_EQ(CountColour(t.screen, p + 401, 0, 639, 479, kWordMarkLetterFill), 0);
  // The top of the first jewel stands above the crown and keeps its own fill.
  EXPECT_EQ(t.screen.PixelAt(p + 50, q + 20), kWordMarkJewelFill);
  // The painter leaves the palette to the screens that fade it.
  EXPECT_EQ(t.screen.ShownPalette(), ColourTable{});
}

// The title's place and the closing screen's.
INSTANTIATE_TEST_SUITE_P(TitleAndClosing, WordMarkAt,
                         ::testing::Values(std::pair{150, 200}, std::pair{150, 0}));

// ---------------------------------------------------------------------------------------------
// The banner

constexpr int kTexture = 9;
constexpr int kOutline = 7;

SpriteImage Uniform(int width, int height, int colour) {
  SpriteImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width * height), static_cast<std::uint8_t>(colour));
  return image;
}

void GiveTextures(Game& game) {
  game.TitleTextureWide = Uniform(101, 111, kTexture);
  game.TitleTextureNarrow = Uniform(60, 111, kTexture);
}

void SetWordOrEnd(Game& game, const std::string& word) {
  if (word.empty()) {
    game.GlyphCodeList[1] = kGlyphListEnd;
  } else {
    SetGlyphCodeList(game, word);
  }
}

TEST(BannerLetters, AListThatStartsWithTheEndMarkPollsOnceAndDrawsNothing) {
  TestGame t;
  GiveTextures(t.game);
  SetWordOrEnd(t.game, "");
  DrawBannerLetters(t.game, 8, 10, kOutline, kBannerFullStyle);
  EXPECT_EQ(t.display.Polls(), 1u);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 0), 640 * 480);
  EXPECT_EQ(t.game.MenuResult, 0);
}

TEST(BannerLetters, AKeyBeforeTheSecondLetterClearsTheScreenAndStops) {
  TestGame t;
  GiveTextures(t.game);
  SetGlyphCodeList(t.game, "DOVE");
  t.display.AddKeyAtPoll(2, "x");
  DrawBannerLetters(t.game, 8, 10, kOutline, kBannerFullStyle);
  EXPECT_EQ(t.game.MenuResult, 1);
  EXPECT_EQ(t.display.Polls(), 2u);  // no poll after the key
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, 0), 640 * 480);
  EXPECT_EQ(t.screen.PollKey(), "");  // the key was used up
}

TEST(BannerLetters, ACodeWithoutALetterDrawsNothingButTakesItsPlace) {
  TestGame t;
  GiveTextures(t.game);
  t.game.GlyphCodeList[1] = 26;  // Z has no stencil
  t.game.GlyphCodeList[2] = 'E' - 'A' + 1;
  t.game.GlyphCodeList[3] = kGlyphListEnd;
  DrawBannerLetters(t.game, 8, 10, kOutline, kBannerFullStyle);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 117, 479, kTexture), 0);
  EXPECT_GT(CountColour(t.screen, 118, 10, 218, 120, kTexture), 0);  // the E, one cell on
}

// Where a point of a letter cell lands on the screen: unchanged at full size, through the world
// window of the reduced banner otherwise.
struct CellMap {
  bool reduced;
  int X(double x) const {
    return reduced ? RoundToInt((x - kReducedBannerWindow.x1) * (kScreenWidth - 1) /
                                (kReducedBannerWindow.x2 - kReducedBannerWindow.x1))
                   : RoundToInt(x);
  }
  int Y(double y) const {
    return reduced ? RoundToInt((y - kReducedBannerWindow.y1) * (kScreenHeight - 1) /
                                (kReducedBannerWindow.y2 - kReducedBannerWindow.y1))
                   : RoundToInt(y);
  }
};

struct StencilCase {
  char letter;
  int style;
  std::vector<std::pair<double, double>> parts;  // a point inside each part of the letter, in its cell
};

void PrintTo(const StencilCase& c, std::ostream* os) { *os << c.letter << " style " << c.style; }

std::string StencilName(const ::testing::TestParamInfo<StencilCase>& info) {
  return std::string(1, info.param.letter) + (info.param.style == kBannerFullStyle ? "Full" : "Reduced");
}

class Stencil : public ::testing::TestWithParam<StencilCase> {};

// Each letter keeps the texture in every one of its parts, and only there: the background of its
// cell, its counters and the texture overhanging a reduced cell all turn black.
TEST_P(Stencil, KeepsTheTextureInsideTheLetterOnly) {
  TestGame t;
  const StencilCase& c = GetParam();
  const CellMap map{c.style != kBannerFullStyle};
  const double penX = 191;
  const double penY = 0;
  GiveTextures(t.game);
  SetGlyphCodeList(t.game, std::string(1, c.letter));
  if (map.reduced) {
    t.screen.SetWorldWindow(kReducedBannerWindow.x1, kReducedBannerWindow.y1, kReducedBannerWindow.x2,
                            kReducedBannerWindow.y2);
  }
  DrawBannerLetters(t.game, penX, penY, kOutline, c.style);
  t.screen.ResetWorldWindow();

  for (const auto& [u, v] : c.parts) {
    EXPECT_EQ(t.screen.PixelAt(map.X(penX + u), map.Y(penY + v)), kTexture) << "part at " << u << "," << v;
  }
  const int inCell = CountColour(t.screen, map.X(penX), map.Y(penY), map.X(penX + kBannerCellWidth),
                                 map.Y(penY + kBannerCellHeight), kTexture);
  EXPECT_EQ(CountColour(t.screen, 0, 0, 639, 479, kTexture), inCell) << "texture left outside the cell";
  EXPECT_EQ(t.screen.PixelAt(map.X(penX + 2), map.Y(penY + 2)), 0);  // the cell's background
  if (c.letter == 'D' || c.letter == 'O' || c.letter == 'R') {
    const double counterY = c.letter == 'R' ? 35 : 55;
    EXPECT_EQ(t.screen.PixelAt(map.X(penX + 55), map.Y(penY + counterY)), 0) << "the counter";
  }
}

std::vector<StencilCase> AllStencils() {
  const std::vector<StencilCase> letters = {
      {'D', 0, {{21, 55}, {80, 55}}},           {'E', 0, {{21, 55}, {65, 18}, {61, 55}, {65, 92}}},
      {'I', 0, {{38, 17}, {38, 55}, {38, 93}}}, {'O', 0, {{21, 55}, {79, 55}}},
      {'R', 0, {{21, 55}, {77, 35}, {77, 95}}}, {'S', 0, {{50, 17}, {50, 55}, {50, 93}}},
      {'T', 0, {{50, 18}, {50, 70}}},           {'U', 0, {{21, 30}, {50, 92}, {79, 30}}},
      {'V', 0, {{11, 20}, {73, 20}, {42, 95}}},  // the V moves 8 units left, closer to its neighbour
  };
  std::vector<StencilCase> cases;
  for (const StencilCase& letter : letters) {
    for (int style : {kBannerFullStyle, kBannerReducedStyle}) {
      cases.push_back(letter);
      cases.back().style = style;
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Repertoire, Stencil, ::testing::ValuesIn(AllStencils()), StencilName);

}  // namespace
