/*
 * Paints the opening and closing pictures once and then animates them by rewriting entries of
 * PaletteTable, so the pixels stay put while their colours move. SetWordMarkColours and
 * FireRotation only edit the table, and their callers must apply it before a change shows.
 * ShowTitleScreen polls for a key throughout its loops and returns at the first one. Once it has
 * raised TitleFadePending, the word-mark stands at full brightness, which is where FadeOutTitle
 * starts its way down. ShowClosingScreen starts from an all-black table and uses the same
 * word-mark colours.
 */
#include "screens/title_screens.h"

#include <array>
#include <string_view>

#include "render/lettering.h"

namespace {

constexpr int kFirstFlameEntry = 8;
constexpr int kLastFlameEntry = 15;
constexpr int kBannerOutline = 7;  // never lit on the title: the stencils' edges stay black
constexpr double kFastTextureSeconds = 1.25;
constexpr int kFastMachineDelayCount = 5000;
constexpr double kSecondsPerDay = 86400;

constexpr int Red(int level) { return ColourValue(level, 0, 0); }
constexpr int Green(int level) { return ColourValue(0, level, 0); }
constexpr int Blue(int level) { return ColourValue(0, 0, level); }
// The channels are separate multiples of 256, so adding two in-range colours never carries from
// one into the other.
constexpr int Gold(int level) { return Red(level) + Green(level); }

// The word-mark's entries 1..6 at brightness m: red letters on a gold crown with gold jewels.
void SetWordMarkColours(Game& game, int m) {
  // The largest offset is 5, so m may be at most 58: 58 + 5 = 63, the top of a channel.
  game.PaletteTable[1] = Red(m + 5);
  game.PaletteTable[2] = Red(m);
  game.PaletteTable[3] = Gold(m + 1);
  game.PaletteTable[4] = Gold(m + 4);
  game.PaletteTable[5] = Gold(m);
  game.PaletteTable[6] = Gold(m + 2);
}

// A click counts as a key.
bool KeyCame(Game& game) { return game.Screen.PollKeyOrClick(); }

struct CreditLine {
  int row;
  int column;
  int colour;
  std::string_view text;
};

constexpr int kLastTextColumn = 80;

// The colour numbers also set the order of appearance on the closing screen: the line in 10 comes
// up with the word-mark, and the lines in 9 and 11 follow.
constexpr std::array<CreditLine, 6> kCredits{{
    {20, 43, 11, "Vandrelisk - checkers in 16 colours"},
    {21, 45, 10, "a game of the Dorve Studio"},
    {22, 46, 9, "drawn with lines, arcs and fills"},
    {23, 46, 9, "and brought to life by the palette"},
    {26, 5, 11, "Thank you for playing. The pieces are back in their box until next time."},
    {28, 25, 9, "Press any key to leave the game."},
}};

constexpr bool CreditsFitTheScreen() {
  for (const CreditLine& line : kCredits) {
    // Columns count from 1, hence the - 1: the 72 characters that start at column 5 end at column
    // 76.
    if (line.column + static_cast<int>(line.text.size()) - 1 > kLastTextColumn) return false;
  }
  return true;
}
static_assert(CreditsFitTheScreen(), "every credit line ends by the last text column");

}  // namespace

bool FireRotation(Game& game, bool pollKeys) {
  ColourTable& table = game.PaletteTable;
  // Entry 8 is overwritten on the first pass, so its old value is kept here for entry 15.
  const int first = table[kFirstFlameEntry];
  for (int k = kFirstFlameEntry; k <= kLastFlameEntry; ++k) {
    table[k] = k < kLastFlameEntry ? table[k + 1] : first;
    // The entry has already moved when the key is seen, so a stop leaves the step part-done. The
    // callers that poll return without applying such a table.
    if (pollKeys && KeyCame(game)) return true;
  }
  return false;
}

void ShowTitleScreen(Game& game) {
  ScreenServices& screen = game.Screen;
  screen.ClearScreen();
  screen.SetGraphicsMode();
  screen.ApplyPalette(game.PaletteTable);
  const float startTime = screen.ClockSeconds();

  // The seed row along the texture's top edge.
  for (int x = kTitleTextureLeft; x <= 251; x += 3) {
    screen.FillBox(x, 1, x + 1, 2, Floor(screen.RandomUnit() * 7) + 9);
    if (KeyCame(game)) return;
  }

  // Each cell takes the mean of the three above it, give or take one; a colour outside the flames
  // starts afresh.
  for (int y = 2; y <= kTitleTextureBottom; y += 2) {
    for (int x = kTitleTextureLeft; x <= kTitleTextureRight; x += 2) {
      // Dividing by 3.0f keeps the thirds, and the random term is -1, 0 or 1. Neighbours 15, 15
      // and 14 give 14.67, which is painted as 15 when the random term is 0.
      float c = static_cast<float>(screen.GetPixel(x - 2, y - 2) + screen.GetPixel(x, y - 2) +
                                   screen.GetPixel(x + 2, y - 2)) /
                    3.0f +
                static_cast<float>(Floor(screen.RandomUnit() * 3) - 1);
      // The range is tested before rounding, so 7.67 starts afresh although it would round to 8,
      // and so does 15.67.
      if (c < kFirstFlameEntry || c > kLastFlameEntry)
        c = static_cast<float>(Floor(screen.RandomUnit() * 7) + 9);
      screen.FillBox(x, y, x + 1, y + 1, RoundToInt(c));
      // A key during the growth returns before the captures and the speed test, so this call
      // leaves both texture images and DelayCount as they were.
      if (KeyCame(game)) return;
    }
  }

  // Growing the texture is the speed test. Seconds since midnight start again at 0, so a test that
  // ran across midnight measures the day's end and the new day's beginning.
  float elapsed = screen.ClockSeconds() - startTime;
  // A start at 86399.5 and an end at 0.5 give -86399, which becomes 1 second and counts as fast.
  if (elapsed < 0) elapsed += static_cast<float>(kSecondsPerDay);
  if (elapsed < kFastTextureSeconds) game.DelayCount = kFastMachineDelayCount;

  // Both images are taken before any lettering is drawn. They share their left edge and rows and
  // differ only in the right edge, column 301 or 260.
  screen.CaptureImage(kTitleTextureLeft, kTitleTextureTop, kTitleTextureRight, kTitleTextureBottom,
                      game.TitleTextureWide);
  screen.CaptureImage(kTitleTextureLeft, kTitleTextureTop, kNarrowTextureRight, kTitleTextureBottom,
                      game.TitleTextureNarrow);

  SetGlyphCodeList(game, kMakerFirstWord);
  DrawBannerLetters(game, 8, 10, kBannerOutline, kBannerFullStyle);
  if (game.MenuResult == MenuClosed) {
    // MenuClosed after the lettering ends the title. It is reset first so that later readers of
    // MenuResult do not act on it again.
    game.MenuResult = MenuNothing;
    return;
  }
  SetGlyphCodeList(game, kMakerSecondWord);
  screen.SetWorldWindow(kReducedBannerWindow.x1, kReducedBannerWindow.y1, kReducedBannerWindow.x2,
                        kReducedBannerWindow.y2);
  DrawBannerLetters(game, 191, 0, kBannerOutline, kBannerReducedStyle);
  // The window is reset before the test below, so the early return does not leave the reduced
  // window in force for later drawing.
  screen.ResetWorldWindow();
  if (game.MenuResult == MenuClosed) {
    game.MenuResult = MenuNothing;
    return;
  }

  DrawWordMark(game, 150, 200);

  // The flames come up, brightest at entry 15.
  for (float f = 1; f <= 7.5f; f += 0.5f) {
    float v = 0;
    for (int k = kFirstFlameEntry; k <= kLastFlameEntry; ++k) {
      // The sum makes entry k equal to (k - 7) * f: the first round gives 1 to 8, and the last,
      // with f at 7.5, gives entry 15 the value 60, still within the channel's 63.
      v += f;
      game.PaletteTable[k] = Red(RoundToInt(v));
      if (KeyCame(game)) return;
    }
    screen.ApplyPalette(game.PaletteTable);
  }

  // Eight steps bring the flame colours back to where they began, so these ten make one full turn
  // and two steps more.
  for (int step = 1; step <= 10; ++step) {
    if (FireRotation(game, true)) return;
    screen.ApplyPalette(game.PaletteTable);
  }

  for (int m = 1; m <= 58; m += 3) {
    SetWordMarkColours(game, m);
    if (FireRotation(game, true)) return;
    screen.ApplyPalette(game.PaletteTable);
  }

  // From here on a key still leaves the word-mark to be faded out.
  game.TitleFadePending = true;
  // With a DelayCount of 5000 this gives 100 steps.
  const int lastSteps = game.DelayCount / 100 + 50;
  for (int t = 1; t <= lastSteps; ++t) {
    if (FireRotation(game, true)) return;
    screen.ApplyPalette(game.PaletteTable);
  }
}

void FadeOutTitle(Game& game) {
  game.MenuResult = MenuNothing;
  // The same twenty levels as the title's rise, in reverse. TitleFadePending is not changed here.
  for (int m = 58; m >= 1; m -= 3) {
    SetWordMarkColours(game, m);
    FireRotation(game, false);
    game.Screen.ApplyPalette(game.PaletteTable);
  }
}

void ShowClosingScreen(Game& game) {
  ScreenServices& screen = game.Screen;
  screen.ResetViewport();
  screen.ClearScreen();
  screen.SetGraphicsMode();
  // The table must be black before anything is drawn, or the word-mark and credits would show at
  // once instead of fading in.
  game.PaletteTable.fill(0);
  screen.ApplyPalette(game.PaletteTable);

  DrawWordMark(game, 150, 0);
  for (const CreditLine& line : kCredits) {
    screen.SetTextColour(line.colour);
    screen.MoveTextCursor(line.row, line.column);
    screen.PrintLine(std::string(line.text));
  }

  // p ends at 57, so the brightest values are 62 in the word-mark and 59 in entry 10.
  for (int p = 1; p <= 60; p += 4) {
    SetWordMarkColours(game, p);
    game.PaletteTable[10] = Blue(p + 2);
    screen.ApplyPalette(game.PaletteTable);
  }
  for (int p = 1; p <= 60; p += 4) {
    // Equal amounts of the three channels make entry 9 a grey that rises with p.
    game.PaletteTable[9] = Red(p) + Green(p) + Blue(p);
    game.PaletteTable[11] = Green(p);
    screen.ApplyPalette(game.PaletteTable);
  }

  while (!KeyCame(game)) {
  }
  // EndProgram leaves by throwing ProgramEnded, which keeps this function's promise not to return.
  screen.EndProgram();
}
