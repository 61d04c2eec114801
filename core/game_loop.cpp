#include "core/game_loop.h"

#include <algorithm>
#include <utility>

#include "core/draw_rules.h"
#include "core/game_end.h"
#include "core/game_files.h"
#include "core/game_record.h"
#include "core/move_input.h"
#include "core/move_rules.h"
#include "core/rule_set_play.h"
#include "core/take_back.h"
#include "opponent/draw_judgement.h"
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
bool IsDrawKey(const std::string& key) { return key == "d"; }

// The player to move offers a draw: the computer takes it when it sees no win for itself, and
// says so when it does not; the other player at the keyboard answers in a box. True when agreed.
bool DrawAccepted(Game& game) {
  if (game.Settings.OpponentType == HumanOpponent) return AskToAcceptDraw(game, game.SideToMove, true);
  if (ComputerWantsDraw(game)) return true;
  ShowDrawRefused(game, game.Settings.ComputerSide);
  return false;
}

// At the start of the player's turn against the computer, under rules that draw by themselves: the
// computer offers a draw once for each position seen a second time and once for each count of
// moves half gone, when it sees no win for itself. True when the player takes it.
bool ComputerDrawOfferTaken(Game& game, const DrawState& state) {
  if (game.Settings.OpponentType == HumanOpponent || ComputerToMove(game) || !HasDrawRules(*game.Rules))
    return false;
  std::vector<DrawOffer>& made = game.DrawOffersMade;
  // Offers made at turns since taken back, or in an earlier game, are forgotten.
  std::erase_if(made, [&](const DrawOffer& offer) { return offer.turn >= game.TurnHistory.size(); });
  const std::size_t turn = game.TurnHistory.size() - 1;
  const engine::Position position = PositionOfTurnStart(game.TurnHistory.back());
  std::vector<DrawOffer> reasons;
  if (state.timesSeen >= 2) reasons.push_back({turn, true, position.hash});
  if (state.CountHalfGone()) reasons.push_back({turn, false, state.countStart});
  const auto madeBefore = [&](const DrawOffer& reason) {
    return std::any_of(made.begin(), made.end(), [&](const DrawOffer& offer) {
      return offer.repetition == reason.repetition && offer.what == reason.what;
    });
  };
  std::erase_if(reasons, madeBefore);
  if (reasons.empty() || !ComputerWantsDraw(game)) return false;
  made.insert(made.end(), reasons.begin(), reasons.end());
  return AskToAcceptDraw(game, game.Settings.ComputerSide, false);
}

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
    } else if (IsDrawKey(game.LastKey) && game.InputPass == 1) {
      // Agreed: the turn starts again and ends the game there, as a side without a move does.
      game.DrawAgreed = DrawAccepted(game);
      if (game.DrawAgreed) return;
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
  game.MenuItemCount[2] = 5;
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
  // A draw by the rules comes first, as the engine judges it: the move that completes a count
  // has drawn the game even if it leaves the other side without a move.
  const DrawState draws = DrawStateOf(game);
  const bool drawn = game.DrawAgreed || draws.drawn != engine::DrawReason::None;
  game.DrawAgreed = false;
  // On record before the box waits for its key, so a window closed meanwhile loses nothing.
  if (drawn) {
    RecordFinishedGame(game, kDrawnResult);
    AnnounceDraw(game);
  } else if (ActiveMoves(game).empty()) {
    RecordFinishedGame(game);
    AnnounceWinner(game);
  } else if (ComputerDrawOfferTaken(game, draws)) {
    RecordFinishedGame(game, kDrawnResult);
    AnnounceDraw(game);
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
        if (game.TurnTakenBack || game.DrawAgreed) break;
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
    if (game.TurnTakenBack || game.DrawAgreed) {
      // The position taken back begins its turn afresh: lists rebuilt, nothing picked up. A draw
      // agreed ends the game at that start.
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
