#include "core/game_end.h"

#include <string>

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
// The draw boxes centre their lines on the winner box's text, which centres on this column's left.
constexpr int kMiddleColumn = 33;
constexpr int kAnswerRow = 17;

void OpenBox(Game& game) {
  ScreenServices& screen = game.Screen;
  screen.CaptureImage(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, game.PopupBackdrop);
  screen.SetViewport(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kBoxBackground, kOutlineColour);
}

void CloseBox(Game& game) {
  ScreenServices& screen = game.Screen;
  screen.ResetViewport();
  screen.PutImage(kBoxLeft, kBoxTop, game.PopupBackdrop);
  game.PopupBackdrop.Release();
}

void PrintIn(Game& game, int row, int column, int colour, const std::string& text) {
  ScreenServices& screen = game.Screen;
  screen.SetTextColour(colour);
  screen.MoveTextCursor(row, column);
  screen.PrintLine(text);
}

void PrintCentred(Game& game, int row, int colour, const std::string& text) {
  PrintIn(game, row, kMiddleColumn - static_cast<int>(text.size()) / 2, colour, text);
}

void PrintPrompt(Game& game) {
  PrintIn(game, kPromptRow, kPromptColumn, kOutlineColour, "Press any key to continue.");
}

// Any key or click closes the box, and is used up.
void WaitForAnyKey(Game& game) {
  do {
    if (CyclingOn(game)) RotatePalette(game);
  } while (!game.Screen.PollKeyOrClick());
}

// The next key, or an empty text for a click; mouse moves and the wheel count for nothing.
std::string WaitForAnswer(Game& game) {
  for (;;) {
    if (CyclingOn(game)) RotatePalette(game);
    const PlayerInput input = game.Screen.PollInput();
    if (input.mouse) {
      if (input.mouse->IsClick()) return "";
      continue;
    }
    if (!input.key.empty()) return input.key;
  }
}

const char* SideName(int side) { return side == RedSide ? "Red" : "Blue"; }

}  // namespace

void AnnounceWinner(Game& game) {
  OpenBox(game);
  // SideToMove is the side that cannot move: the other one has won.
  if (game.SideToMove == BlueSide)
    PrintIn(game, kWinnerRow, kWinnerColumn, BrightColour(RedSide), "Red Wins!!");
  if (game.SideToMove == RedSide)
    PrintIn(game, kWinnerRow, kWinnerColumn, BrightColour(BlueSide), "Blue Wins!!");
  PrintPrompt(game);
  WaitForAnyKey(game);
  CloseBox(game);
  game.GameOver = true;
}

void AnnounceDraw(Game& game) {
  OpenBox(game);
  PrintIn(game, kWinnerRow, kWinnerColumn, kOutlineColour, "Drawn Game");
  PrintPrompt(game);
  WaitForAnyKey(game);
  CloseBox(game);
  game.GameOver = true;
}

bool AskToAcceptDraw(Game& game, int side, bool nameTheOtherSide) {
  OpenBox(game);
  PrintCentred(game, kWinnerRow, BrightColour(side), std::string(SideName(side)) + " offers a draw.");
  const std::string other = SideName(side == RedSide ? BlueSide : RedSide);
  PrintCentred(game, kAnswerRow, kOutlineColour, nameTheOtherSide ? other + ": d accepts," : "d accepts,");
  PrintCentred(game, kPromptRow, kOutlineColour, "any other key plays on.");
  const bool accepted = WaitForAnswer(game) == "d";
  CloseBox(game);
  return accepted;
}

void ShowDrawRefused(Game& game, int side) {
  OpenBox(game);
  PrintCentred(game, kWinnerRow, BrightColour(side), std::string(SideName(side)) + " plays on");
  PrintPrompt(game);
  WaitForAnyKey(game);
  CloseBox(game);
}
