// The two long headless runs that try to break the whole program: a soak of many games played at
// the keyboard by random players, and a fuzz of random key presses. Both check every move with the
// RuleChecker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules.h"
#include "tools/playtest/random_player.h"

struct SoakReport {
  PlayerTally tally;
  std::uint64_t moves = 0;
  std::uint64_t captures = 0;
  std::uint64_t crownings = 0;
  std::uint64_t putBacks = 0;
  std::uint64_t failureCount = 0;
  std::vector<std::string> failures;
  bool programEnded = false;  // the program ended by itself, which the soak never asks for
};

// Plays `games` games in one run of the program: blue by a RandomPlayer, red in turn by the same
// player, "Rookie" and "Randomizer"; each game stopped at `plyLimit` moves. Under `rules` when
// given, as if chosen in the options before the first game.
SoakReport RunSoak(std::uint64_t games, std::uint32_t seed, int plyLimit,
                   const engine::Rules* rules = nullptr);

struct FuzzReport {
  std::uint64_t keys = 0;
  std::uint64_t programRuns = 0;  // the program was started again after each "Quit"
  std::uint64_t moves = 0;
  std::uint64_t captures = 0;
  std::uint64_t failureCount = 0;
  std::vector<std::string> failures;
};

// Sends `keys` random key texts (every key the game reads, and others) through the whole program,
// starting it again whenever it ends.
FuzzReport RunKeyFuzz(std::uint64_t keys, std::uint32_t seed);

// The keys the fuzz draws from, for a look at its mix.
std::string RandomKeyText(std::uint32_t draw, std::uint32_t detail);

// Sends `inputs` random inputs, half of them mouse events (clicks of every button on the squares,
// on the menus' and choosers' lines and anywhere on or off the picture, moves, the wheel) and half
// random keys, through the whole program, starting it again whenever it ends. `keys` in the report
// counts all inputs.
FuzzReport RunMouseFuzz(std::uint64_t inputs, std::uint32_t seed);
