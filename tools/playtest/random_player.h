// A player at the keyboard who makes random listed moves: it looks at the game before every key,
// walks the cursor there with the arrow and diagonal keys and presses Space, as a person would.
// Between games it uses the menu: the opponent for the next game, "New Game", "Continue Game".
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/game_state.h"

struct PlayerTally {
  std::uint64_t games = 0;  // games finished: won by a side, drawn or stopped at the ply limit
  std::uint64_t redWins = 0;
  std::uint64_t blueWins = 0;
  std::uint64_t stoppedAtLimit = 0;
  std::uint64_t draws = 0;
  std::uint64_t keys = 0;
};

class RandomPlayer {
 public:
  // `plyLimit`: after this many moves (each jump of a multiple capture counts as one) the game is
  // left through the menu and a new one started. The opponent of game n (from 0) is
  // HumanOpponent + n % 3: red is played by this same player, by "Rookie" or by "Randomizer".
  RandomPlayer(const Game& game, std::uint32_t seed, int plyLimit);

  // The next key, or an empty text once `games` games are finished and nothing more is wanted.
  std::string NextKey();
  // Tells the player that a move was made (from the game's move watcher).
  void MoveMade() { ++plies_; }

  void StopAfter(std::uint64_t games) { stopAfter_ = games; }
  const PlayerTally& Tally() const { return tally_; }

 private:
  enum class Goal { Play, NewGame };

  std::string MenuKey();
  std::string PlayKey();
  std::string Walk(int toRow, int toCol);
  const MoveEntry* PickMove(int fromRow, int fromCol);
  int WantedOpponent() const { return HumanOpponent + static_cast<int>(tally_.games % 3); }
  void FinishGame(bool atLimit);
  std::string Pressed(std::string key) {
    ++tally_.keys;
    return key;
  }

  const Game& game_;
  std::mt19937 random_;
  int plyLimit_;
  int plies_ = 0;
  bool pastTitle_ = false;
  Goal goal_ = Goal::Play;
  std::optional<MoveEntry> plan_;
  bool putBack_ = false;
  std::uint64_t stopAfter_ = UINT64_MAX;
  PlayerTally tally_;
};
