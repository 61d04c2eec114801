// Shared by the opponent tests: boards written as one block of eight lines (r R b B, - empty,
// . light), and a candidate scored the way the Rookie scores it.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "opponent/move_scoring.h"
#include "tests/support/test_game.h"

inline void SetBoardFromText(TestGame& t, const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) rows.push_back(line);
  if (rows.size() != 8) throw std::invalid_argument("a board has 8 rows");
  t.SetBoard({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7]});
}

// The three scorers in the order the Rookie runs them, on a record that starts all zero.
inline MoveScore ScoreOf(const Game& game, const MoveEntry& move) {
  MoveScore score;
  ScoreSafety(game, move, score);
  ScoreCapture(game, move, score);
  ScoreCrowning(game, move, score);
  return score;
}
