#include "core/game_loop.h"

#include <algorithm>
#include <utility>

#include "core/game_end.h"
#include "core/game_files.h"
#include "core/move_input.h"
#include "core/move_rules.h"
#include "core/rule_set_play.h"
#include "core/take_back.h"
#include "opponent/hint.h"
#include "opponent/opponent_turn.h"
#include "render/palettes.h"
#include "render/playing_screen.h"
#include "screens/main_menu.h"
#include "screens/title_screens.h"
#include "services/keys.h"

namespace {

constexpr int kFullLevel = 63;

bool IsMoveKey(const std::string& key) {
  return key == kKeySpace || key == kKeyLeft || key == kKeyDown || key == kKeyUp || key == kKeyRight ||
         key == kKeyHome || key == kKeyPgDn || key == kKeyPgUp || key == kKeyEnd || key == kKeyEnter;
}

bool IsHintKey(const std::string& key) { return key == "h" || key == "?"; }
bool IsSidesKey(const std::string& key) { return key == "s"; }

// One input pass of a human side: blink, pace, read and dispatch keys until the pass is accepted
// or the menu hands the move to the computer.
void RunKeyLoop(Game& game) {
  for (;;) {
    DrawCursorBox(game);
    if (CyclingOn(game)) {
      RotatePalette(game);
    } else {
      game.Screen.IdleSteps(game.DelayCount);
    }
    // A continued capture picks up its piece by itself: LastKey still holds the space that
    // completed the previous jump, and the cursor stands on the landing square.
    if (!(game.ContinueJump && game.InputPass == 1)) {
      // Keys and clicks are read in the order they came. A click plays as the key it stands for,
      // and is kept as that key: a capture completed by a click leaves the space that picks the
      // piece up again.
      const PlayerInput input = game.Screen.PollInput();
      game.LastKey = input.mouse ? MoveCursorToClick(game, *input.mouse) : input.key;
    }
    if (game.LastKey.empty()) continue;
    if (game.LastKey == kKeyEsc) {
      RunMainMenu(game);
      if (game.MenuResult != MenuComputerMoves) {
        game.MenuResult = MenuNothing;
        // The help box and the board design chooser redraw squares; a piece still picked up shows
        // its frame again.
        if (game.InputPass == 2) DrawSelectionFrame(game);
        // So do the pieces a capture going on has taken.
        DrawTakenMarks(game);
      }
    } else if (IsMoveKey(game.LastKey)) {
      HandleMoveKey(game, game.LastKey, game.InputPass);
    } else if (IsTakeBackKey(game.LastKey)) {
      TakeBackMove(game);
      if (game.TurnTakenBack) return;
    } else if (IsHintKey(game.LastKey)) {
      AskForHint(game);
    } else if (IsSidesKey(game.LastKey) && game.InputPass == 1) {
      SwitchSides(game);
      if (ComputerToMove(game)) return;
    }
    if (game.InputComplete) {
      game.InputComplete = false;
      return;
    }
    if (game.MenuResult == MenuComputerMoves) return;
  }
}

}  // namespace

void SetInitialState(Game& game) {
  game.MenuBackdrop.Release();
  game.PopupBackdrop.Release();
  game.MenuItemCount[1] = 5;
  game.MenuItemCount[2] = 4;
  game.OpponentNames[1] = "Human";
  game.OpponentNames[3] = "Randomizer";
  game.OpponentNames[2] = "Rookie";
  game.OpponentNames[4] = "Master";
  game.OpponentNames[5] = "Apprentice";
  game.OpponentNames[6] = "Club";
  game.OpponentNames[7] = "Expert";
  game.Settings.OpponentType = HumanOpponent;
  game.Settings.PaletteCycling = "Off";
  game.Settings.ColorScheme = 1;
  game.Settings.BoardDesign = 3;
  game.CursorX = kBoardLeft;
  game.CursorY = kBoardTop;
  game.CursorRow = 1;
  game.CursorCol = 1;
  game.SideToMove = BlueSide;
  game.SideWaiting = RedSide;
}

void SetGamePalette(Game& game) {
  WriteColorSchemeRamp(game, kGreyScheme);
  game.PaletteTable[kOutlineColour] = ColourValue(kFullLevel, kFullLevel, kFullLevel);
  game.PaletteTable[BrightColour(RedSide)] = ColourValue(50, 0, 0);
  game.PaletteTable[DarkColour(RedSide)] = ColourValue(30, 0, 0);
  game.PaletteTable[BrightColour(BlueSide)] = ColourValue(0, 0, 50);
  game.PaletteTable[DarkColour(BlueSide)] = ColourValue(0, 0, 30);
}

void RunGame(Game& game) {
  SetInitialState(game);
  // The settings the player left the game with, before anything is drawn.
  ApplyKeptSettings(game);
  game.TitleFadePending = false;
  ShowTitleScreen(game);
  if (game.TitleFadePending) FadeOutTitle(game);
  // Nothing of the title is used again.
  std::fill(game.TitleTextureWide.pixels.begin(), game.TitleTextureWide.pixels.end(), 0);
  std::fill(game.TitleTextureNarrow.pixels.begin(), game.TitleTextureNarrow.pixels.end(), 0);
  game.GlyphCodeList.fill(0.0f);
  game.Screen.ClearScreen();
  game.Screen.SetGraphicsMode();
  SetGamePalette(game);
  WriteColorSchemeRamp(game, game.Settings.ColorScheme);
  game.Screen.SeedRandom(game.Screen.ClockSeconds());
  game.Screen.ApplyPalette(game.PaletteTable);
  DrawPlayingScreen(game);
  // The menu opens over the game that was left unfinished (or the one the player opened).
  PutKeptGameOnBoard(game);
  RunMainMenu(game);
  game.MenuResult = MenuNothing;
  GameLoop(game);
}

void SwitchSides(Game& game) {
  if (game.Settings.OpponentType == HumanOpponent) return;
  game.Settings.ComputerSide = game.SideToMove;
  SettingsChanged(game);
}

void ScanForMoves(Game& game) {
  ListCandidateMoves(game);
  if (ActiveMoves(game).empty()) {
    // On record before the box waits for its key, so a window closed meanwhile loses nothing.
    RecordFinishedGame(game);
    AnnounceWinner(game);
  }
  if (game.GameOver) {
    RunMainMenu(game);
    game.MenuResult = MenuNothing;
  }
  // The menu took the end of the game back: the turn gone back to is listed afresh and played.
  if (game.TurnTakenBack) {
    game.TurnTakenBack = false;
    ListCandidateMoves(game);
    // That turn's start is the game in progress again.
    KeepGameInProgress(game);
  }
}

void GameLoop(Game& game) {
  for (;;) {
    game.MoveCancelled = false;
    if (!game.ContinueJump) {
      RecordTurnStart(game);
      KeepGameInProgress(game);
      ScanForMoves(game);
    }
    if (!ComputerToMove(game)) {
      for (game.InputPass = 1; game.InputPass <= 2; ++game.InputPass) {
        RunKeyLoop(game);
        if (game.TurnTakenBack) break;
        // The player gave the computer this side to play.
        if (ComputerToMove(game) && game.MenuResult != MenuComputerMoves) break;
        if (game.MenuResult == MenuComputerMoves) {
          // The computer takes over a turn in which red had already picked a piece up; it may move
          // another one, so the picked-up piece is set down again without its frame.
          if (game.InputPass == 2) ClearSelectionFrame(game);
          break;
        }
        if (game.InputPass == 1) {
          RecordSelection(game);
          FollowHint(game);
        }
      }
    }
    if (game.TurnTakenBack) {
      // The position taken back begins its turn afresh: lists rebuilt, nothing picked up.
      game.TurnTakenBack = false;
      continue;
    }
    if (ComputerToMove(game)) {
      PlayComputerTurn(game);
      game.MenuResult = MenuNothing;
    }
    if (game.Watcher) game.Watcher->BeforeMove(game);
    ExecuteMove(game);
    if (game.Watcher) game.Watcher->AfterMove(game);
    // With captures on the board the simple moves stay unlisted, so an empty list means the move
    // just made was a capture: the piece goes on capturing from its landing square if it can.
    if (game.SimpleMoveNext == 1 && !game.MoveCancelled) {
      ListContinuedCaptures(game);
      game.ContinueJump = CapturesListed(game);
    }
    if (!game.ContinueJump && !game.MoveCancelled) std::swap(game.SideToMove, game.SideWaiting);
  }
}
