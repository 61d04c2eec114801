#include "core/game_end.h"

#include "render/palettes.h"

namespace {

// The winner box over the board's rows 4 and 5, columns 3 to 6; its frame falls on grid lines.
constexpr int kBoxLeft = 133;
constexpr int kBoxTop = 184;
constexpr int kBoxRight = 371;
constexpr int kBoxBottom = 296;
constexpr int kBoxBackground = 0;
constexpr int kWinnerRow = 15;
constexpr int kWinnerColumn = 28;
constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 20;

}  // namespace

void AnnounceWinner(Game& game) {
  ScreenServices& screen = game.Screen;
  screen.CaptureImage(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, game.PopupBackdrop);
  screen.SetViewport(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kBoxBackground, kOutlineColour);
  // SideToMove is the side that cannot move: the other one has won.
  if (game.SideToMove == BlueSide) {
    screen.SetTextColour(BrightColour(RedSide));
    screen.MoveTextCursor(kWinnerRow, kWinnerColumn);
    screen.PrintLine("Red Wins!!");
  }
  if (game.SideToMove == RedSide) {
    screen.SetTextColour(BrightColour(BlueSide));
    screen.MoveTextCursor(kWinnerRow, kWinnerColumn);
    screen.PrintLine("Blue Wins!!");
  }
  screen.SetTextColour(kOutlineColour);
  screen.MoveTextCursor(kPromptRow, kPromptColumn);
  screen.PrintLine("Press any key to continue.");
  // Any key or click closes the box, and is used up.
  do {
    if (CyclingOn(game)) RotatePalette(game);
  } while (!screen.PollKeyOrClick());
  screen.ResetViewport();
  screen.PutImage(kBoxLeft, kBoxTop, game.PopupBackdrop);
  game.PopupBackdrop.Release();
  game.GameOver = true;
}
