// Shared by the opponent tests: a candidate scored the way the Rookie scores it.
#pragma once

#include <random>
#include <string>
#include <vector>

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

// Random boards, about a third of the squares taken, more men towards the middle: men never stand
// on the row where they would be crowned, kings anywhere.
inline std::vector<std::string> RandomBoard(std::mt19937& random) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 8; ++row) {
    std::string text;
    for (int col = 1; col <= 8; ++col) {
      if (col > 1) text += ' ';
      if (!IsPlayable(row, col)) {
        text += '.';
        continue;
      }
      const int draw = static_cast<int>(random() % 10);
      char cell = '-';
      if (draw == 0 && row != 8) cell = 'r';
      if (draw == 1 && row != 1) cell = 'b';
      if (draw == 2 && row > 2 && row != 8) cell = 'r';
      if (draw == 3 && row < 7 && row != 1) cell = 'b';
      if (draw == 4 && random() % 4 == 0) cell = random() % 2 ? 'R' : 'B';
      text += cell;
    }
    rows.push_back(text);
  }
  return rows;
}
