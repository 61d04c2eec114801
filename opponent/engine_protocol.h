// The line protocol of the vandrelisk-engine program: one command a line in, one reply a line
// out. Bad input is answered with one "error ..." line and changes nothing.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "opponent/engine_board.h"
#include "opponent/engine_search.h"

enum class EnginePlayer { Master, Rookie, Randomizer };

class EngineProtocol {
 public:
  explicit EngineProtocol(EnginePlayer player, std::uint32_t seed = 1);
  ~EngineProtocol();

  // Reads commands until "quit" or the end of the input.
  void Run(std::istream& in, std::ostream& out);
  // Carries out one command line; false after "quit".
  bool Handle(const std::string& line, std::ostream& out);

  const engine::Position& CurrentPosition() const { return position_; }

  // Longest command line read; the rest of a longer one is skipped and answered with an error.
  static constexpr std::size_t kMaxLine = 1 << 16;

 private:
  struct ComputerGame;
  void SetPosition(const std::vector<std::string>& words, std::ostream& out);
  void Go(const std::vector<std::string>& words, std::ostream& out);
  void Perft(const std::vector<std::string>& words, std::ostream& out);
  engine::Move ComputerMove();

  EnginePlayer player_;
  engine::Position position_;
  // Positions since the last man move or capture, for repetitions.
  std::vector<std::uint64_t> earlier_;
  engine::Searcher searcher_;
  std::unique_ptr<ComputerGame> computer_;
};

// The text of --help.
std::string EngineHelpText();
