// What the search tests share: positions from FEN, positions of random play, and the plain
// minimax that the search must agree with.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/search.h"

namespace engine_test {

engine::Position Fen(const std::string& text);

// Positions met in random games from the start (seeded, so always the same ones), each with at
// least two moves, kings and multiple captures among them.
std::vector<engine::Position> RandomPlayPositions(int count, std::uint32_t seed);

// The score of `position` for the side to move by plain minimax to `depth` plies, then captures
// played out, with the search's own scores for a lost side (no move) and a repetition (a draw).
// `earlier` are the game's positions before it since the last man move or capture.
int Minimax(const engine::Position& position, int depth, const std::vector<std::uint64_t>& earlier = {});

// The options with everything that prunes, orders by memory or changes the tree switched off.
engine::SearchOptions PlainOptions();

constexpr int kNotSearched = -1000000;

// The score of each finished iteration of a fixed-depth search, index = depth (kNotSearched for
// an iteration the search did not need, as with a single move).
std::vector<int> IterationScores(engine::Searcher& searcher, const engine::Position& position, int depth,
                                 const std::vector<std::uint64_t>& earlier = {},
                                 const std::vector<engine::Move>& allowed = {});

}  // namespace engine_test
