#include "screens/boxes.h"

#include "render/palettes.h"

std::string WaitForMenuKey(Game& game) {
  for (;;) {
    if (CyclingOn(game)) RotatePalette(game);
    std::string key = game.Screen.PollKey();
    if (!key.empty()) return key;
  }
}

void PrintAt(Game& game, int row, int column, const std::string& text) {
  game.Screen.MoveTextCursor(row, column);
  game.Screen.PrintLine(text);
}

void RemoveMenuBox(Game& game, int left) {
  game.Screen.ResetViewport();
  game.Screen.PutImage(left, kMenuTop, game.MenuBackdrop);
  game.MenuBackdrop.Release();
}

void OpenPopupBox(Game& game) {
  game.Screen.CaptureImage(kPopupLeft, kPopupTop, kPopupRight, kPopupBottom, game.PopupBackdrop);
  game.Screen.SetViewport(kPopupLeft, kPopupTop, kPopupRight, kPopupBottom, 0, kOutlineColour);
}

void ClosePopupBox(Game& game) {
  game.Screen.ResetViewport();
  game.Screen.PutImage(kPopupLeft, kPopupTop, game.PopupBackdrop);
  game.PopupBackdrop.Release();
}
