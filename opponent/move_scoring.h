// The Rookie's judgement of one candidate move: six yes/no board patterns around its origin and
// destination, read from the board as it stands before the move.
#pragma once

#include "core/game_state.h"

// Each flag is 0 or 1 and is compared as a number.
struct MoveScore {
  int Crowns = 0;           // a red man reaches row 8
  int SafeLanding = 0;      // no blue piece can capture the moved piece on its destination
  int KeepsCover = 0;       // leaving the origin opens no capture of a red neighbour
  int GivesCover = 0;       // standing on the destination blocks a capture of a red neighbour
  int CaptureNext = 0;      // a capture would be open from the destination (capture or unsafe move)
  int SafeCaptureNext = 0;  // a capture would be open after a simple move to a safe destination
  friend bool operator==(const MoveScore&, const MoveScore&) = default;
};

// True when `candidate` is at least as good as `best` in every one of the six flags.
bool Dominates(const MoveScore& candidate, const MoveScore& best);

// Sets SafeLanding, KeepsCover and GivesCover of `score`.
void ScoreSafety(const Game& game, const MoveEntry& move, MoveScore& score);
// Sets CaptureNext and SafeCaptureNext; reads the SafeLanding that ScoreSafety set for this move.
void ScoreCapture(const Game& game, const MoveEntry& move, MoveScore& score);
// Sets Crowns.
void ScoreCrowning(const Game& game, const MoveEntry& move, MoveScore& score);
