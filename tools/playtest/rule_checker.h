// Checks every move the game makes against the rules and against the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

class RuleChecker : public MoveWatcher {
 public:
  void BeforeMove(const Game& game) override;
  // After the move: the board outside the playable squares still reads OffBoard; no side has
  // gained a piece; the move was a listed one and the board changed exactly as that move changes
  // it (a put-back changes nothing); every playable square on the screen shows the image of its
  // BoardGrid code.
  void AfterMove(const Game& game) override;

  std::uint64_t Moves() const { return moves_; }
  std::uint64_t PutBacks() const { return putBacks_; }
  std::uint64_t Captures() const { return captures_; }
  std::uint64_t Crownings() const { return crownings_; }
  // Every broken rule, each with the move it was found at (at most the first 20 are kept).
  const std::vector<std::string>& Failures() const { return failures_; }
  std::uint64_t FailureCount() const { return failureCount_; }

 private:
  void Fail(const std::string& what);
  void CheckRuleSetLeg(const Game& game, const MoveEntry& move);

  CellGrid before_;
  std::vector<MoveEntry> listed_;
  bool capture_ = false;
  bool watching_ = false;
  std::uint64_t moves_ = 0;
  std::uint64_t putBacks_ = 0;
  std::uint64_t captures_ = 0;
  std::uint64_t crownings_ = 0;
  std::uint64_t failureCount_ = 0;
  std::vector<std::string> failures_;
};

// The invariant of the board alone: every cell outside the 32 playable squares reads OffBoard, and
// every playable square holds a code 1 to 5. Empty when it holds, else what is wrong.
std::string CheckBoardCells(const CellGrid& board);
// True when the 59 x 56 pixels inside square (row, col) show exactly `image`.
bool SquareShows(const ScreenServices& screen, int row, int col, const SpriteImage& image);
