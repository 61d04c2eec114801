#include "screens/main_menu.h"

#include <array>

#include "core/game_files.h"
#include "core/take_back.h"
#include "render/playing_screen.h"
#include "screens/boxes.h"
#include "screens/info_boxes.h"
#include "screens/options.h"
#include "screens/title_screens.h"
#include "services/keys.h"

namespace {

constexpr int kGameMenu = 1;
constexpr int kOptionsMenu = 2;

// Each menu's block runs from (left, 12) to (left + 120, bottom); the bottom frame line lies below
// the block, on a grid line of the board, and stays when the block is put back. The game menu ends
// on the line between rows 2 and 3 (y = 126); the options reach one row of squares further
// (y = 183), for "Rules" and its name under the opponent's.
constexpr int kGameMenuBottom = 125;
constexpr int kOptionsMenuBottom = 182;
constexpr int kMenuBlockWidth = 120;

// Item k stands on text row k + 2; only "Rules" stands lower, below the opponent name line.
constexpr int kFirstItemRow = 3;
constexpr int kOptionsRulesItem = 5;

struct MenuLayout {
  int left;
  int bottom;
  int itemColumn;
  int pointerColumn;
};

// Indexed by MenuColumn.
constexpr std::array<MenuLayout, 3> kMenus{
    {{0, 0, 0, 0},
     {kGameMenuLeft, kGameMenuBottom, 4, 3},
     {kOptionsMenuLeft, kOptionsMenuBottom, kOptionsItemColumn, kOptionsItemColumn - 1}}};

constexpr int ItemRow(int menu, int item) {
  if (menu == kOptionsMenu && item == kOptionsRulesItem) return kRulesItemRow;
  return kFirstItemRow + item - 1;
}

// The item on a text row of a menu, or 0 for none.
int ItemOnRow(const Game& game, int menu, int row) {
  const int count = game.MenuItemCount[static_cast<std::size_t>(menu)];
  for (int item = 1; item <= count; ++item) {
    if (ItemRow(menu, item) == row) return item;
  }
  return 0;
}

constexpr std::array<const char*, 5> kGameMenuItems{"Continue Game", "New Game", "How To Play", "About",
                                                    "Quit"};

void DrawPointer(Game& game) {
  game.Screen.SetTextColour(kOutlineColour);
  PrintAt(game, ItemRow(game.MenuColumn, game.MenuRow), kMenus[game.MenuColumn].pointerColumn,
          std::string(1, kGlyphPointer));
}

// A full block in colour 0 leaves the pointer's cell black.
void ErasePointer(Game& game) {
  game.Screen.SetTextColour(0);
  PrintAt(game, ItemRow(game.MenuColumn, game.MenuRow), kMenus[game.MenuColumn].pointerColumn,
          std::string(1, kGlyphBlock));
}

// Saves the block under the menu box and opens the box, ready for its items.
void OpenMenuBox(Game& game, int column) {
  const int left = kMenus[column].left;
  const int bottom = kMenus[column].bottom;
  game.Screen.CaptureImage(left, kMenuTop, left + kMenuBlockWidth, bottom, game.MenuBackdrop);
  game.Screen.SetViewport(left + 1, kMenuTop + 1, left + kMenuBlockWidth - 1, bottom, 0, kOutlineColour);
  game.Screen.SetTextColour(kOutlineColour);
}

void PointAtFirstItem(Game& game) {
  game.MenuRow = 1;
  DrawPointer(game);
}

void SwitchMenus(Game& game) {
  game.Screen.ResetViewport();
  game.Screen.PutImage(kMenus[game.MenuColumn].left, kMenuTop, game.MenuBackdrop);
  if (game.MenuColumn == kGameMenu) {
    game.MenuColumn = kOptionsMenu;
    DrawOptionsMenu(game);
  } else {
    game.MenuColumn = kGameMenu;
    DrawGameMenu(game);
  }
}

void PointAt(Game& game, int row) {
  if (row == game.MenuRow) return;
  ErasePointer(game);
  game.MenuRow = row;
  DrawPointer(game);
}

// Inside the frame of the box of `menu`, whether or not that menu is shown.
bool InMenuBox(int menu, int x, int y) {
  const MenuLayout& layout = kMenus[static_cast<std::size_t>(menu)];
  return x > layout.left && x < layout.left + kMenuBlockWidth && y > kMenuTop && y <= layout.bottom;
}

// The item of the menu on screen under a pixel, or 0. Each item's row runs across the box, inside
// the frame; the name lines under the options are no items.
int MenuItemAt(const Game& game, int x, int y) {
  if (!InMenuBox(game.MenuColumn, x, y)) return 0;
  return ItemOnRow(game, game.MenuColumn, TextRowAt(y));
}

// Only the menu on screen takes clicks. The pointer follows the mouse over its items; moving over
// the other menu's place brings that menu up, as Left and Right do, and a click there does the
// same without carrying anything out, since its items were not to be seen. A right click is
// "Continue Game".
void ActOnMenuMouse(Game& game, const MouseEvent& event) {
  if (event.action == MouseAction::RightClick) {
    if (game.MenuColumn != kGameMenu) SwitchMenus(game);
    PointAt(game, 1);
    ActivateMenuItem(game);
    return;
  }
  if (event.action != MouseAction::Move && event.action != MouseAction::LeftClick) return;
  const int otherMenu = game.MenuColumn == kGameMenu ? kOptionsMenu : kGameMenu;
  const bool broughtUp = InMenuBox(otherMenu, event.x, event.y);
  if (broughtUp) SwitchMenus(game);
  const int item = MenuItemAt(game, event.x, event.y);
  if (item == 0) return;
  PointAt(game, item);
  if (event.action == MouseAction::LeftClick && !broughtUp) ActivateMenuItem(game);
}

void MovePointer(Game& game, int step) {
  const int last = game.MenuItemCount[static_cast<std::size_t>(game.MenuColumn)];
  ErasePointer(game);
  if (step > 0) {
    game.MenuRow = game.MenuRow != last ? game.MenuRow + 1 : 1;
  } else {
    game.MenuRow = game.MenuRow != 1 ? game.MenuRow - 1 : last;
  }
  DrawPointer(game);
}

// Once a game has ended, its last turn can be taken back from the menu (against the computer back
// to the player's last turn): the menu goes and play goes on from there.
void TakeBackEndOfGame(Game& game) {
  if (!game.GameOver || !CanTakeBack(game)) return;
  RemoveMenuBox(game, kMenus[game.MenuColumn].left);
  game.InputPass = 1;  // nothing is in hand at the end of a game
  TakeBackMove(game);
  game.GameOver = false;
  game.MenuResult = MenuClosed;
}

void ActOnMenuKey(Game& game, const std::string& key) {
  if (key == kKeyRight || key == kKeyLeft) {
    SwitchMenus(game);
  } else if (key == kKeyDown) {
    MovePointer(game, +1);
  } else if (key == kKeyUp) {
    MovePointer(game, -1);
  } else if (key == kKeyEnter || key == kKeySpace) {
    ActivateMenuItem(game);
  } else if (IsTakeBackKey(key)) {
    TakeBackEndOfGame(game);
  }
}

}  // namespace

void RunMainMenu(Game& game) {
  game.MenuColumn = kGameMenu;
  game.MenuRow = 1;
  DrawGameMenu(game);
  for (;;) {
    switch (game.MenuResult) {
      case MenuClosed:
      case MenuComputerMoves: return;
      case MenuRedrawGame:
        game.MenuResult = MenuNothing;
        DrawGameMenu(game);
        break;
      case MenuRedrawOptions:
        game.MenuResult = MenuNothing;
        DrawOptionsMenu(game);
        break;
      default: break;
    }
    const MenuInput input = WaitForMenuInput(game);
    if (input.mouse) {
      ActOnMenuMouse(game, *input.mouse);
    } else {
      ActOnMenuKey(game, input.key);
    }
  }
}

void DrawGameMenu(Game& game) {
  OpenMenuBox(game, kGameMenu);
  const MenuLayout& layout = kMenus[kGameMenu];
  for (std::size_t i = 0; i < kGameMenuItems.size(); ++i) {
    PrintAt(game, ItemRow(kGameMenu, static_cast<int>(i) + 1), layout.itemColumn, kGameMenuItems[i]);
  }
  PointAtFirstItem(game);
}

void DrawOptionsMenu(Game& game) {
  OpenMenuBox(game, kOptionsMenu);
  const int column = kMenus[kOptionsMenu].itemColumn;
  PrintAt(game, ItemRow(kOptionsMenu, 1), column, "Board Design");
  PrintAt(game, ItemRow(kOptionsMenu, 2), column, "Color Scheme");
  game.Screen.MoveTextCursor(kPaletteItemRow, column);
  game.Screen.PrintText("Palette: ");
  game.Screen.PrintLine(game.Settings.PaletteCycling);
  PrintAt(game, ItemRow(kOptionsMenu, 4), column, "Opponent Type");
  PrintAt(game, kOpponentNameRow, kOpponentNameColumn,
          game.OpponentNames[static_cast<std::size_t>(game.Settings.OpponentType)]);
  PrintAt(game, kRulesItemRow, column, "Rules");
  PrintAt(game, kRulesNameRow, kOpponentNameColumn, std::string(game.Rules->name));
  PointAtFirstItem(game);
}

void ActivateMenuItem(Game& game) {
  if (game.MenuColumn == kGameMenu) {
    switch (game.MenuRow) {
      case 1: ResumeGame(game); break;
      case 2: StartNewGame(game); break;
      case 3: ShowHowToPlay(game); break;
      case 4: ShowAbout(game); break;
      case 5: ShowClosingScreen(game);  // ends the program
      default: break;
    }
  } else {
    switch (game.MenuRow) {
      case 1: ChooseBoardDesign(game); break;
      case 2: ChooseColorScheme(game); break;
      case 3: TogglePaletteCycling(game); break;
      case 4: NextOpponentType(game); break;
      case 5:
        // Another rule set ends the game on the board, as "New Game" does.
        if (ChooseRules(game)) StartNewGame(game);
        break;
      default: break;
    }
  }
}

void ResumeGame(Game& game) {
  // A finished game cannot be continued; the menu stays as it is until "New Game".
  if (game.GameOver) return;
  RemoveMenuBox(game, kGameMenuLeft);
  game.MenuResult = ComputerToMove(game) ? MenuComputerMoves : MenuClosed;
}

void StartNewGame(Game& game) {
  RecordAbandonedGame(game);
  // From the options (another rule set chosen) too, the game menu comes back on the new board.
  RemoveMenuBox(game, kMenus[static_cast<std::size_t>(game.MenuColumn)].left);
  game.MenuColumn = kGameMenu;
  BeginNewGame(game);
  ForgetGameInProgress(game);
  game.MenuResult = MenuRedrawGame;
}
