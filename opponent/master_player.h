// "Master": the computer opponent that searches, on the game's own state.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game_state.h"

struct PathStep {
  int row = 0;
  int col = 0;
  friend bool operator==(const PathStep&, const PathStep&) = default;
};

// How long Master thinks about a move in the game.
constexpr double kMasterThinkSeconds = 1.0;
// The size of Master's memory of positions in the game. In its one second a move Master meets a
// few million positions, most of them only once; a table of 4 MB plays as well as one of 16 MB
// and keeps the game light.
constexpr int kMasterTableMegabytes = 4;

// The move Master would play for game.SideToMove, as the squares the piece visits: its own square
// first, then each landing square. Only moves whose first step is in the game's active candidate list
// count (so in the middle of a multiple capture only the capturing piece's continuations). Thinks at
// most thinkSeconds and keeps the window alive meanwhile; while it searches, the cursor frame stands
// lit in the bright colour of the side to move, and keeps its plain outline afterwards. Empty when
// there is no listed move.
std::vector<PathStep> ChooseMasterPath(Game& game, double thinkSeconds);

// The move the level chosen as the opponent (Apprentice, Club or Expert) plays for game.SideToMove,
// in the same form, the same moves counting; thinks at most kLevelThinkSeconds.
std::vector<PathStep> ChooseLevelPath(Game& game);

// The positions of the game before this turn's start (the last of TurnHistory), oldest first, back
// to the one a man's move or a capture last made, as hashes: what Master and the levels are shown to
// see repetitions coming. None under the game's own rules, which draw nothing.
std::vector<std::uint64_t> EarlierPositions(const Game& game);

// Master's pass of the turn loop (and the levels'): the first pass of its turn searches, every pass hands one
// jump (or the step) of the chosen path over through the selection and cursor fields, as the other computer
// opponents do. The active candidate list holds at least one entry.
void PlayMasterTurn(Game& game);
