// The one program-wide state of the game. main.cpp owns the single instance; every routine takes
// it first. Tests make a fresh one on a headless screen for every case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/rules.h"
#include "services/screen_services.h"

enum CellCode { OffBoard = 0, EmptySquare = 1, RedMan = 2, BlueMan = 3, RedKing = 4, BlueKing = 5 };
enum PlayerSide { RedSide = 2, BlueSide = 3 };
enum OpponentKind {
  HumanOpponent = 1,
  RookieOpponent = 2,
  RandomizerOpponent = 3,
  MasterOpponent = 4,
  ApprenticeOpponent = 5,
  ClubOpponent = 6,
  ExpertOpponent = 7,
};
// The opponents that think by searching ahead: Master and the levels below it.
constexpr bool IsSearchingOpponent(int type) { return type == MasterOpponent || type >= ApprenticeOpponent; }
// What MenuResult tells the caller of the menu (or, before the game, of the title's lettering).
enum MenuResultCode {
  MenuNothing = 0,
  MenuClosed = 1,           // the player plays on; on the title, a key cut the lettering short
  MenuRedrawGame = 2,       // "New Game" set up the board: the game menu opens again
  MenuRedrawOptions = 3,    // a board design was chosen: the options menu opens again
  MenuComputerMoves = 999,  // "Continue Game" with the computer's side to move
};

// Board geometry: square (r, c) has its corner at (12 + 60 (c - 1), 12 + 57 (r - 1)).
constexpr int kBoardLeft = 12;
constexpr int kBoardTop = 12;
constexpr int kSquareWidth = 60;
constexpr int kSquareHeight = 57;
constexpr int kBoardRight = 492;
constexpr int kBoardBottom = 468;
// Colour 11 is white: the grid lines and box frames, the texts of the menus and boxes, and the
// last step of the ramp walks.
constexpr int kOutlineColour = 11;
constexpr int SquareX(int col) { return kBoardLeft + kSquareWidth * (col - 1); }
constexpr int SquareY(int row) { return kBoardTop + kSquareHeight * (row - 1); }
constexpr bool IsPlayable(int row, int col) { return (row + col) % 2 == 0; }
// The board square (rows and columns 1..8) under a pixel, light squares included; false off the
// board. A grid line belongs to the square to its right or below it.
constexpr bool SquareAt(int x, int y, int& row, int& col) {
  if (x < kBoardLeft || x >= kBoardRight || y < kBoardTop || y >= kBoardBottom) return false;
  col = (x - kBoardLeft) / kSquareWidth + 1;
  row = (y - kBoardTop) / kSquareHeight + 1;
  return true;
}
constexpr int BrightColour(int side) { return side * 2 + 8; }
constexpr int DarkColour(int side) { return side * 2 + 9; }

// Rows and columns -8..16; only 1..8 is the board, the margin always reads OffBoard, so a look up
// to eight cells past an edge needs no bounds test.
class CellGrid {
 public:
  static constexpr int kLow = -8;
  static constexpr int kHigh = 16;
  static constexpr int kSpan = kHigh - kLow + 1;
  int& operator()(int row, int col) { return cells_[Index(row, col)]; }
  int operator()(int row, int col) const { return cells_[Index(row, col)]; }

 private:
  static std::size_t Index(int row, int col) {
    return static_cast<std::size_t>((row - kLow) * kSpan + (col - kLow));
  }
  std::array<int, kSpan * kSpan> cells_{};
};

struct MoveEntry {
  int fromRow = 0;
  int fromCol = 0;
  int toRow = 0;
  int toCol = 0;
  friend bool operator==(const MoveEntry&, const MoveEntry&) = default;
};

// Room for every first step or jump of a side: twelve pieces, each with at most thirteen squares
// along its diagonals (a flying king in the middle of the board).
constexpr int kMoveListEntries = 156;
// Entries 1..kMoveListEntries; entry 0 exists and is never used.
using MoveList = std::array<MoveEntry, kMoveListEntries + 1>;

inline void ClearMoveList(MoveList& list) { list.fill(MoveEntry{}); }

// The five board designs and the five colour schemes, by their numbers 1 to 5 (0 names none): the
// choosers show these names and the settings file takes them.
inline constexpr int kChoiceCount = 5;
inline constexpr std::array<const char*, kChoiceCount + 1> kDesignNames{"",        "Bubbles", "Splash",
                                                                        "Vertigo", "Tunnel",  "StarBurst"};
inline constexpr std::array<const char*, kChoiceCount + 1> kSchemeNames{"",      "Monochrome", "Forest",
                                                                        "Ocean", "Fire",       "Sky"};

struct GameSettings {
  // 1 "Human", 2 "Rookie", 3 "Randomizer", 4 "Master", 5 "Apprentice", 6 "Club", 7 "Expert"
  int OpponentType = HumanOpponent;
  int ColorScheme = 1;                 // 1..5
  int BoardDesign = 3;                 // 1..5
  std::string PaletteCycling = "Off";  // "On" or "Off"
  // The side a computer opponent plays; the player at the keyboard plays the other one.
  int ComputerSide = RedSide;
  // The rule set new games are played under, by its place in engine::kAllRules (0: the game's own).
  int RuleSet = 0;
};

// The position at the start of a turn: the 32 playable cells, row by row, and the side to move.
struct TurnStart {
  std::array<std::uint8_t, 32> cells{};
  int side = BlueSide;
  friend bool operator==(const TurnStart&, const TurnStart&) = default;
};

// A draw the computer has offered: at which turn start (its place in TurnHistory), for the
// position repeated or for the count that had run half its way (the turn start it began at).
struct DrawOffer {
  std::size_t turn = 0;
  bool repetition = false;
  std::uint64_t what = 0;
  friend bool operator==(const DrawOffer&, const DrawOffer&) = default;
};

struct Game;
// What Master keeps from one move to the next (its transposition table, the rest of a planned
// multiple capture); opponent/master_player.cpp defines it.
struct MasterMemory;
// The files kept between runs (core/game_files.h).
struct GameFiles;

// Looks at every move the game makes, just before and just after ExecuteMove. The game itself has
// none; the long headless runs check the rules through it.
class MoveWatcher {
 public:
  virtual ~MoveWatcher() = default;
  virtual void BeforeMove(const Game& game) = 0;
  virtual void AfterMove(const Game& game) = 0;
};

struct Game {
  explicit Game(ScreenServices& screen) : Screen(screen) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  ScreenServices& Screen;

  // Board and turn.
  CellGrid BoardGrid;
  int SideToMove = BlueSide;
  int SideWaiting = RedSide;
  bool ContinueJump = false;
  bool MoveCancelled = false;
  bool GameOver = false;

  // Cursor and selection.
  int CursorRow = 1;
  int CursorCol = 1;
  int CursorX = 12;
  int CursorY = 12;
  int SelectedRow = 0;
  int SelectedCol = 0;
  int SelectedX = 0;
  int SelectedY = 0;
  int CursorBlinkPhase = 0;
  // The square where the left button went down on the board, 0 once it is let go: a piece picked
  // up there and still in hand is being dragged.
  int DragRow = 0;
  int DragCol = 0;

  // Human input.
  int InputPass = 1;
  bool InputComplete = false;
  std::string LastKey;

  // Take-back: the start of every turn of this game, oldest first; set when a take-back has
  // just put an earlier turn's position back and that turn begins afresh.
  std::vector<TurnStart> TurnHistory;
  bool TurnTakenBack = false;

  // Draws: set when the players have just agreed one, so that the turn start ends the game
  // drawn; the computer's offers so far, so that it offers once for each repetition or count.
  bool DrawAgreed = false;
  std::vector<DrawOffer> DrawOffersMade;

  // Hint: where the cursor goes once the hinted piece is picked up; row 0 for no hint.
  int HintRow = 0;
  int HintCol = 0;

  // Candidate moves of the side to move.
  MoveList JumpList{};
  int JumpListNext = 1;
  MoveList SimpleMoveList{};
  int SimpleMoveNext = 1;
  // Under any rule set but the game's own: the turn's start as the engine sees it, its legal
  // moves there (the lists hold their first legs, then the next legs of those that agree with the
  // capture so far), the squares of the capture so far (engine square indices: the origin, then
  // each landing; empty before its first leg), and the pieces it has taken that stay on the
  // board, drawn marked, until it ends.
  engine::Position TurnPosition;
  engine::MoveVector TurnMoves;
  std::vector<int> CaptureSquares;
  engine::Bits TakenPieces = 0;

  GameSettings Settings;
  std::array<std::string, 8> OpponentNames{};
  // The rules of the game on the board: the settings' rule set for a new game, an opened record's
  // own for that game. Blue, at the bottom, is always the side that moves first.
  const engine::Rules* Rules = &engine::kVandreliskRules;

  // Shared values of the other subsystems.
  int MenuResult = MenuNothing;
  int DelayCount = 0;
  bool TitleFadePending = false;
  std::array<int, 3> MenuItemCount{};
  ColourTable PaletteTable{};
  SpriteImage PopupBackdrop;
  SpriteImage MenuBackdrop;

  // Square images, one per CellCode 1..5.
  SpriteImage EmptySquareImage;
  SpriteImage RedManImage;
  SpriteImage BlueManImage;
  SpriteImage RedKingImage;
  SpriteImage BlueKingImage;

  // Main menu.
  int MenuColumn = 1;
  int MenuRow = 1;

  // Title screen.
  SpriteImage TitleTextureWide;
  SpriteImage TitleTextureNarrow;
  std::array<float, 9> GlyphCodeList{};

  // What Master's search keeps between moves; made at its first search.
  std::shared_ptr<MasterMemory> SearchMemory;

  // The settings, the game in progress and the record of games, or none (the game keeps no files).
  GameFiles* Files = nullptr;

  // Not part of the game: an onlooker for long test runs, or none.
  MoveWatcher* Watcher = nullptr;
  // Not part of the game: when above 0, Master counts its thinking time in searched positions at
  // this many a second instead of on the clock, so that headless runs repeat exactly.
  double MasterNodesPerSecond = 0.0;
};

// The game on the board is played by the game's own rules.
inline bool OwnRules(const Game& game) { return game.Rules == &engine::kVandreliskRules; }
inline bool CyclingOn(const Game& game) { return game.Settings.PaletteCycling == "On"; }
// The computer plays the side to move now (never with "Human" as the opponent).
inline bool ComputerToMove(const Game& game) {
  return game.Settings.OpponentType != HumanOpponent && game.SideToMove == game.Settings.ComputerSide;
}

// The square image that shows a cell code (1..5).
inline const SpriteImage& SquareImageFor(const Game& game, int code) {
  switch (code) {
    case RedMan: return game.RedManImage;
    case BlueMan: return game.BlueManImage;
    case RedKing: return game.RedKingImage;
    case BlueKing: return game.BlueKingImage;
    default: return game.EmptySquareImage;
  }
}

// A square image covers the interior of the square whose corner is (x, y), one pixel inside.
inline void DrawSquareImage(Game& game, int x, int y, const SpriteImage& image) {
  game.Screen.PutImage(x + 1, y + 1, image);
}
// The plain frame of the square whose corner is (x, y), in the grid-line colour; it also wipes a
// cursor frame that stood there.
inline void DrawSquareOutline(Game& game, int x, int y) {
  game.Screen.DrawBox(x, y, x + kSquareWidth, y + kSquareHeight, kOutlineColour);
}
