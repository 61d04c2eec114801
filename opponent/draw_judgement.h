// The computer's view of a draw, whichever opponent plays: it takes a draw offered, and offers one
// itself, when a short search sees no win for its side.
#pragma once

#include <cstdint>

#include "core/game_state.h"

// The most the computer's side may stand to gain, in hundredths of a man, for it to want a draw:
// half a man, less than any piece more on the board.
constexpr int kDrawScoreAtMost = 50;
// The search is bounded by depth and by positions, never by the clock, so that the same board
// gets the same answer on any machine and in a moment.
constexpr int kDrawSearchDepth = 12;
constexpr std::uint64_t kDrawSearchNodes = 200000;

// The computer's score for its own side (Settings.ComputerSide) in the position on the board,
// game.SideToMove to move, after that search under the game's rules, the game's earlier
// positions counted for repetitions.
int ComputerScoreForDraw(Game& game);
// The computer wants a draw: its score is at most kDrawScoreAtMost.
bool ComputerWantsDraw(Game& game);
