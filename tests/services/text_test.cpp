// Text on the 80 x 30 grid: each character fills its whole 8 x 16 cell, whatever the clip region
// and the world window.
#include <gtest/gtest.h>

#include "services/font.h"
#include "tests/support/test_game.h"

namespace {

constexpr int CellLeft(int column) { return 8 * (column - 1); }
constexpr int CellTop(int row) { return 16 * (row - 1); }

// True when the cell shows `glyph`: its pixels in `colour`, every other pixel of the cell 0.
::testing::AssertionResult CellShows(const ScreenServices& screen, int row, int column, unsigned char glyph,
                                     int colour) {
  for (int y = 0; y < kFontHeight; ++y) {
    const int bits = kFontGlyphs[static_cast<std::size_t>(glyph * kFontHeight + y)];
    for (int x = 0; x < kFontWidth; ++x) {
      const int expected = (bits & (0x80 >> x)) ? colour : 0;
      const int actual = screen.PixelAt(CellLeft(column) + x, CellTop(row) + y);
      if (actual != expected) {
        return ::testing::AssertionFailure() << "cell (" << row << "," << column << ") pixel (" << x << ","
                                             << y << ") is " << actual << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PrintText, WritesOneCharacterPerCellFromTheCursorInTheTextColour) {
  TestGame t;
  t.screen.FillBox(0, 0, 639, 479, 7);  // whatever was there before
  t.screen.SetTextColour(14);
  t.screen.MoveTextCursor(3, 5);
  t.screen.PrintText("Ab");
  EXPECT_TRUE(CellShows(t.screen, 3, 5, 'A', 14));
  EXPECT_TRUE(CellShows(t.screen, 3, 6, 'b', 14));
  // The cursor stands on the cell behind the last character; the cells around keep their colour.
  EXPECT_EQ(t.screen.TextRow(), 3);
  EXPECT_EQ(t.screen.TextColumn(), 7);
  EXPECT_EQ(t.screen.PixelAt(CellLeft(7), CellTop(3)), 7);
  EXPECT_EQ(t.screen.PixelAt(CellLeft(5) - 1, CellTop(3)), 7);
  EXPECT_EQ(t.screen.PixelAt(CellLeft(5), CellTop(3) - 1), 7);
  EXPECT_EQ(t.screen.PixelAt(CellLeft(5), CellTop(4)), 7);
}

TEST(PrintText, GlyphsOfTheCodePageAreThere) {
  TestGame t;
  t.screen.SetTextColour(9);
  t.screen.MoveTextCursor(30, 79);
  t.screen.PrintText(std::string{kGlyphPointer, kGlyphBlock});
  EXPECT_TRUE(CellShows(t.screen, 30, 79, 16, 9));
  // The full block covers its whole cell, down to the screen's last pixel.
  EXPECT_EQ(CountColour(t.screen, CellLeft(80), CellTop(30), 639, 479, 9), 8 * 16);
  // The pointer is a triangle pointing right: its first column is taller than its last.
  const int first = CountColour(t.screen, CellLeft(79), CellTop(30), CellLeft(79), CellTop(30) + 15, 9);
  const int last =
      CountColour(t.screen, CellLeft(79) + 6, CellTop(30), CellLeft(79) + 6, CellTop(30) + 15, 9);
  EXPECT_GT(first, last);
  EXPECT_GT(last, 0);
}

struct EraseCase {
  const char* name;
  unsigned char glyph;
  int colour;
};

void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class EraseTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseTest, WritingOverTextErasesTheCell) {
  TestGame t;
  t.screen.SetTextColour(13);
  t.screen.MoveTextCursor(10, 20);
  t.screen.PrintText("W");
  t.screen.FillBox(CellLeft(20) + 2, CellTop(10) + 2, CellLeft(20) + 5, CellTop(10) + 5,
                   4);  // a mark in the cell
  t.screen.SetTextColour(GetParam().colour);
  t.screen.MoveTextCursor(10, 20);
  t.screen.PrintText(std::string(1, static_cast<char>(GetParam().glyph)));
  EXPECT_EQ(CountColour(t.screen, CellLeft(20), CellTop(10), CellLeft(21) - 1, CellTop(11) - 1, 0), 8 * 16);
}

INSTANTIATE_TEST_SUITE_P(Erasers, EraseTest,
                         ::testing::Values(EraseCase{"BlankInWhite", ' ', 15},
                                           EraseCase{"BlankInBlack", ' ', 0},
                                           EraseCase{"BlockInColourZero", 219, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintText, IgnoresTheClipRegionAndTheWorldWindow) {
  TestGame t;
  t.screen.SetViewport(300, 300, 310, 310);
  t.screen.SetWorldWindow(-300, -300, 940, 780);
  t.screen.SetTextColour(10);
  t.screen.MoveTextCursor(2, 2);
  t.screen.PrintText("\xdb");
  EXPECT_EQ(CountColour(t.screen, 8, 16, 15, 31, 10), 8 * 16);
}

TEST(PrintLine, MovesTheCursorToTheStartOfTheNextRow) {
  TestGame t;
  t.screen.SetTextColour(11);
  t.screen.MoveTextCursor(4, 30);
  t.screen.PrintLine("Hi");
  EXPECT_EQ(t.screen.TextRow(), 5);
  EXPECT_EQ(t.screen.TextColumn(), 1);
  t.screen.PrintLine("x");
  EXPECT_TRUE(CellShows(t.screen, 4, 30, 'H', 11));
  EXPECT_TRUE(CellShows(t.screen, 5, 1, 'x', 11));
  EXPECT_EQ(t.screen.TextRow(), 6);
}

TEST(SetTextColour, AppliesToWhatIsWrittenFromThenOn) {
  TestGame t;
  t.screen.SetTextColour(3);
  t.screen.PrintText("O");
  t.screen.SetTextColour(5);
  t.screen.PrintText("O");
  EXPECT_TRUE(CellShows(t.screen, 1, 1, 'O', 3));
  EXPECT_TRUE(CellShows(t.screen, 1, 2, 'O', 5));
  EXPECT_EQ(t.screen.TextColour(), 5);
}

}  // namespace
