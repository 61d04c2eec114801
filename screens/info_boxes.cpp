#include "screens/info_boxes.h"

#include <array>
#include <string>

#include "screens/boxes.h"

namespace {

// The help box reaches one grid line further right and down, to x = 432 and y = 411.
constexpr int kHelpRight = 431;
constexpr int kHelpBottom = 410;
constexpr int kHelpTextRow = 13;
constexpr int kHelpTextColumn = 18;

// The interior of the light square at row 4, column 3, under the help box's top-left corner.
constexpr int kSampleRight = kPopupLeft + kSquareWidth - 2;
constexpr int kSampleBottom = kPopupTop + kSquareHeight - 2;

// The squares the help box covers, and one column and one row more.
constexpr int kRedrawFirstCol = 3;
constexpr int kRedrawLastCol = 8;
constexpr int kRedrawFirstRow = 4;
constexpr int kRedrawLastRow = 8;

constexpr std::array<const char*, 13> kHelpText{
    " To move a piece, first select it by ",  //
    "  pressing the space bar, move the   ",  //
    "cursor to the desired square & press ",  //
    " the space bar again. Normal pieces  ",  //
    "    move only on diagonals in the    ",  //
    "direction of the opponents back line.",  //
    " Kings move towards both back lines. ",  //
    " Pieces can capture enemy pieces by  ",  //
    " jumping them. If jumps are possible ",  //
    " then jumps must be taken until the  ",  //
    " piece jumping cannot jump again. To ",  //
    "win one either captures all opposing ",  //
    "     pieces or immobilizes them.     ",  //
};

struct AboutLine {
  int row;
  int column;
  int colour;
  const char* text;
};

// The credit lines stay within 21 columns so that they end inside the box.
constexpr std::array<AboutLine, 4> kAboutLines{{
    {13, 24, 12, "Vandrelisk"},
    {14, 27, 13, "Version 1.1"},
    {17, 26, 14, "Checkers for one or"},
    {18, 26, 15, "two at one keyboard"},
}};

}  // namespace

void ShowHowToPlay(Game& game) {
  // Instead of the whole block, one light square is kept; the squares are redrawn from BoardGrid.
  game.Screen.CaptureImage(kPopupLeft, kPopupTop, kSampleRight, kSampleBottom, game.PopupBackdrop);
  game.Screen.SetViewport(kPopupLeft, kPopupTop, kHelpRight, kHelpBottom, 0, kOutlineColour);
  game.Screen.SetTextColour(kOutlineColour);
  for (std::size_t k = 0; k < kHelpText.size(); ++k) {
    PrintAt(game, kHelpTextRow + static_cast<int>(k), kHelpTextColumn, kHelpText[k]);
  }
  WaitForKeyOrClick(game);
  game.Screen.ResetViewport();

  for (int col = kRedrawFirstCol; col <= kRedrawLastCol; ++col) {
    for (int row = kRedrawFirstRow; row <= kRedrawLastRow; ++row) {
      const int x = SquareX(col);
      const int y = SquareY(row);
      DrawSquareOutline(game, x, y);
      const int code = game.BoardGrid(row, col);
      if (code == OffBoard) {
        DrawSquareImage(game, x, y, game.PopupBackdrop);
      } else if (code <= BlueKing) {
        DrawSquareImage(game, x, y, SquareImageFor(game, code));
      }
    }
  }
}

void ShowAbout(Game& game) {
  OpenPopupBox(game);
  for (const AboutLine& line : kAboutLines) {
    game.Screen.SetTextColour(line.colour);
    PrintAt(game, line.row, line.column, line.text);
  }
  WaitForKeyOrClick(game);
  ClosePopupBox(game);
}
