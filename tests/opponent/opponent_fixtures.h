// Shared by the opponent tests: a candidate scored the way the Rookie scores it.
#pragma once

#include "opponent/move_scoring.h"
#include "tests/support/test_game.h"

// The three scorers in the order the Rookie runs them, on a record that starts all zero.
inline MoveScore ScoreOf(const Game& game, const MoveEntry& move) {
  MoveScore score;
  ScoreSafety(game, move, score);
  ScoreCapture(game, move, score);
  ScoreCrowning(game, move, score);
  return score;
}
