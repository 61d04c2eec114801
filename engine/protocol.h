// The line protocol of the vandrelisk-engine program: one command a line in, one reply a line
// out. Bad input is answered with one "error ..." line and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/notation.h"
#include "engine/search.h"

// Chooses the answer to "go" in place of the search, for a position with at least one move.
using MoveChooser = std::function<engine::Move(const engine::Position&)>;

class EngineProtocol {
 public:
  // Without a chooser, "go" searches; with one, the chooser answers and the limits go unused.
  explicit EngineProtocol(MoveChooser chooser = {});

  // Reads commands until "quit" or the end of the input.
  void Run(std::istream& in, std::ostream& out);
  // Carries out one command line; false after "quit".
  bool Handle(const std::string& line, std::ostream& out);

  const engine::Position& CurrentPosition() const { return position_; }

  // Longest command line read; the rest of a longer one is skipped and answered with an error.
  static constexpr std::size_t kMaxLine = 1 << 16;

 private:
  void SetPosition(const std::vector<std::string>& words, std::ostream& out);
  void Go(const std::vector<std::string>& words, std::ostream& out);
  void Perft(const std::vector<std::string>& words, std::ostream& out);

  MoveChooser chooser_;
  engine::Position position_;
  // Positions since the last man move or capture, for repetitions.
  std::vector<std::uint64_t> earlier_;
  engine::Searcher searcher_;
};

// The text of --help.
std::string EngineHelpText();
