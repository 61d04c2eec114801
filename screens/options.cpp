#include "screens/options.h"

#include <array>
#include <functional>
#include <string>

#include "core/game_files.h"
#include "engine/rules.h"
#include "render/palettes.h"
#include "render/square_images.h"
#include "screens/boxes.h"
#include "services/keys.h"

namespace {

// Choice v stands on text row 12 + v.
constexpr int kChoiceRowBase = 12;
constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 19;
constexpr int kPromptColour = 12;

constexpr int kDesignColumn = 24;
constexpr int kDesignPointerColumn = 22;
constexpr int kSchemeFirstColumn = 27;  // "Monochrome" is longer than the other four
constexpr int kSchemeColumn = 29;
constexpr int kSchemePointerColumn = 25;
// A click selects a choice from its pointer's cell to one cell past the longest name ("StarBurst",
// "Monochrome").
constexpr int kChoiceHitColumns = 13;

// The preview square inside the chooser box, and the black area cleared before each repaint (one
// pixel wider and taller, so that a design's seed row and column are black).
constexpr int kPreviewX = 300;
constexpr int kPreviewY = 203;
constexpr int kPreviewClearRight = 359;
constexpr int kPreviewClearBottom = 259;

// The options menu lines rewritten in place.
constexpr int kPaletteItemWidth = 13;   // "Palette: Off" and one more
constexpr int kOpponentNameWidth = 10;  // "Randomizer"

// Drawing the pointer glyph in colour 0 erases it.
void PrintChooserPointer(Game& game, int value, int column, int colour) {
  game.Screen.SetTextColour(colour);
  PrintAt(game, kChoiceRowBase + value, column, std::string(1, kGlyphPointer));
}

// How many choices a chooser lists, where its pointer stands and on which row its prompt is.
struct ChooserLayout {
  int choices;
  int pointerColumn;
  int promptRow;
};

constexpr ChooserLayout kDesignChooser{kChoiceCount, kDesignPointerColumn, kPromptRow};
constexpr ChooserLayout kSchemeChooser{kChoiceCount, kSchemePointerColumn, kPromptRow};

// The rules chooser lists every rule set with the board designs' columns; its box reaches down to
// the grid line y = 354, two rows of squares lower, to hold seven names and the prompt.
constexpr int kRulesColumn = kDesignColumn;
constexpr int kRulesPointerColumn = kDesignPointerColumn;
constexpr ChooserLayout kRulesChooser{static_cast<int>(engine::kAllRules.size()), kRulesPointerColumn,
                                      kChoiceRowBase + static_cast<int>(engine::kAllRules.size()) + 1};
constexpr int kRulesBoxBottom = 353;

void PrintPrompt(Game& game, int row) {
  game.Screen.SetTextColour(kPromptColour);
  PrintAt(game, row, kPromptColumn, "Press SpaceBar when finished");
}

int NextChoice(const ChooserLayout& layout, int value) { return value != layout.choices ? value + 1 : 1; }
int PreviousChoice(const ChooserLayout& layout, int value) { return value != 1 ? value - 1 : layout.choices; }

// The choice whose line holds the pixel, from the pointer's cell to the end of the longest name;
// 0 for none.
int ChoiceAt(const MouseEvent& event, const ChooserLayout& layout) {
  const int column = TextColumnAt(event.x);
  const int value = TextRowAt(event.y) - kChoiceRowBase;
  if (event.x < kPopupLeft || column < layout.pointerColumn ||
      column >= layout.pointerColumn + kChoiceHitColumns)
    return 0;
  return value >= 1 && value <= layout.choices ? value : 0;
}

bool OnPrompt(const MouseEvent& event, const ChooserLayout& layout) {
  return TextRowAt(event.y) == layout.promptRow && event.x >= kPopupLeft && event.x <= kPopupRight;
}

// Steps `value` through the choices with the arrows or the wheel, or sets it by a click on a name,
// showing each choice at once through `show`, until the space bar or a click on the chosen name or
// on the prompt.
void RunChooser(Game& game, int& value, const ChooserLayout& layout, const std::function<void()>& show) {
  for (;;) {
    const MenuInput input = WaitForMenuInput(game);
    int wanted = value;
    if (input.mouse) {
      const MouseEvent& event = *input.mouse;
      if (event.action == MouseAction::WheelDown) wanted = NextChoice(layout, value);
      if (event.action == MouseAction::WheelUp) wanted = PreviousChoice(layout, value);
      if (event.action == MouseAction::LeftClick) {
        const int clicked = ChoiceAt(event, layout);
        if (clicked == value || OnPrompt(event, layout)) return;
        if (clicked != 0) wanted = clicked;
      }
    } else {
      if (input.key == kKeySpace) return;
      if (input.key == kKeyDown) wanted = NextChoice(layout, value);
      if (input.key == kKeyUp) wanted = PreviousChoice(layout, value);
    }
    if (wanted == value) continue;
    PrintChooserPointer(game, value, layout.pointerColumn, 0);
    value = wanted;
    PrintChooserPointer(game, value, layout.pointerColumn, kOutlineColour);
    show();
  }
}

// The place of the board's rules among every rule set, counted from 1 as the chooser lists them.
int ChoiceOfRules(const engine::Rules* rules) {
  for (std::size_t i = 0; i < engine::kAllRules.size(); ++i) {
    if (engine::kAllRules[i] == rules) return static_cast<int>(i) + 1;
  }
  return 1;
}

// Every playable square gets the image of its cell again; light squares are left as they are.
void RedrawBoardSquares(Game& game) {
  for (int col = 1; col <= 8; ++col) {
    for (int row = 1; row <= 8; ++row) {
      const int code = game.BoardGrid(row, col);
      if (code >= EmptySquare && code <= BlueKing) {
        DrawSquareImage(game, SquareX(col), SquareY(row), SquareImageFor(game, code));
      }
    }
  }
}

}  // namespace

void ChooseBoardDesign(Game& game) {
  OpenPopupBox(game);
  game.Screen.SetTextColour(kOutlineColour);
  for (int value = 1; value <= kChoiceCount; ++value) {
    PrintAt(game, kChoiceRowBase + value, kDesignColumn, kDesignNames[static_cast<std::size_t>(value)]);
  }
  PrintChooserPointer(game, game.Settings.BoardDesign, kDesignPointerColumn, kOutlineColour);
  PrintPrompt(game, kPromptRow);
  game.Screen.PutImage(kPreviewX, kPreviewY, game.EmptySquareImage);

  RunChooser(game, game.Settings.BoardDesign, kDesignChooser, [&game] {
    game.Screen.FillBox(kPreviewX, kPreviewY, kPreviewClearRight, kPreviewClearBottom, 0);
    MakeSquareImages(game, game.Settings.BoardDesign, kPreviewX, kPreviewY);
    SettingsChanged(game);
  });

  // The pieces are painted over the chosen design, changed or not, and the whole board shows it.
  MakeSquareImages(game, kPieceImagesKind, kPreviewX, kPreviewY);
  RemoveMenuBox(game, kOptionsMenuLeft);
  ClosePopupBox(game);
  RedrawBoardSquares(game);
  game.MenuResult = MenuRedrawOptions;
}

void ChooseColorScheme(Game& game) {
  OpenPopupBox(game);
  game.Screen.SetTextColour(kOutlineColour);
  for (int value = 1; value <= kChoiceCount; ++value) {
    PrintAt(game, kChoiceRowBase + value, value == 1 ? kSchemeFirstColumn : kSchemeColumn,
            kSchemeNames[static_cast<std::size_t>(value)]);
  }
  PrintChooserPointer(game, game.Settings.ColorScheme, kSchemePointerColumn, kOutlineColour);
  PrintPrompt(game, kPromptRow);

  // The board itself is the preview: its designs are painted in the ramp entries.
  RunChooser(game, game.Settings.ColorScheme, kSchemeChooser, [&game] {
    ApplyColorScheme(game);
    SettingsChanged(game);
  });

  ClosePopupBox(game);
}

void TogglePaletteCycling(Game& game) {
  game.Settings.PaletteCycling = CyclingOn(game) ? "Off" : "On";
  game.Screen.SetTextColour(0);
  PrintAt(game, kPaletteItemRow, kOptionsItemColumn, std::string(kPaletteItemWidth, ' '));
  game.Screen.SetTextColour(kOutlineColour);
  game.Screen.MoveTextCursor(kPaletteItemRow, kOptionsItemColumn);
  game.Screen.PrintText("Palette: ");
  game.Screen.PrintLine(game.Settings.PaletteCycling);
  SettingsChanged(game);
}

void NextOpponentType(Game& game) {
  // Every opponent the game can play is offered in turn: the two that do not search, then the
  // searching ones from the weakest to Master.
  int& type = game.Settings.OpponentType;
  switch (type) {
    case HumanOpponent: type = RookieOpponent; break;
    case RookieOpponent: type = RandomizerOpponent; break;
    case RandomizerOpponent: type = ApprenticeOpponent; break;
    case ApprenticeOpponent: type = ClubOpponent; break;
    case ClubOpponent: type = ExpertOpponent; break;
    case ExpertOpponent: type = MasterOpponent; break;
    default: type = HumanOpponent; break;
  }
  game.Screen.SetTextColour(kOutlineColour);
  PrintAt(game, kOpponentNameRow, kOpponentNameColumn, std::string(kOpponentNameWidth, ' '));
  PrintAt(game, kOpponentNameRow, kOpponentNameColumn, game.OpponentNames[static_cast<std::size_t>(type)]);
  SettingsChanged(game);
}

bool ChooseRules(Game& game) {
  game.Screen.CaptureImage(kPopupLeft, kPopupTop, kPopupRight, kRulesBoxBottom, game.PopupBackdrop);
  game.Screen.SetViewport(kPopupLeft, kPopupTop, kPopupRight, kRulesBoxBottom, 0, kOutlineColour);
  game.Screen.SetTextColour(kOutlineColour);
  for (std::size_t i = 0; i < engine::kAllRules.size(); ++i) {
    PrintAt(game, kChoiceRowBase + static_cast<int>(i) + 1, kRulesColumn,
            std::string(engine::kAllRules[i]->name));
  }
  const int onBoard = ChoiceOfRules(game.Rules);
  int choice = onBoard;
  PrintChooserPointer(game, choice, kRulesPointerColumn, kOutlineColour);
  PrintPrompt(game, kRulesChooser.promptRow);
  // Nothing changes while the pointer moves: a new game would end the one on the board.
  RunChooser(game, choice, kRulesChooser, [] {});
  ClosePopupBox(game);
  if (choice == onBoard) return false;

  game.Settings.RuleSet = choice - 1;
  SettingsChanged(game);
  return true;
}
