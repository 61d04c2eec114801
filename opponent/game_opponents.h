// The game's own computer opponents, "Rookie" and "Randomizer", choosing a whole move on Master's
// compact board: they choose one jump at a time on a game of their own, exactly as in play.
#pragma once

#include <cstdint>

#include "core/game_state.h"
#include "engine/board.h"
#include "engine/protocol.h"

// `scratch` is a game used only for this (its OpponentType says who chooses); the position has at
// least one move under `rules`. Both opponents play red, so blue's positions are turned round for
// them (every rule set plays alike on the board turned round with the colours exchanged).
engine::Move GameOpponentMove(Game& scratch, const engine::Position& position,
                              const engine::Rules& rules = engine::kVandreliskRules);

// Who answers the engine program's "go".
enum class EnginePlayer { Master, Rookie, Randomizer, Apprentice, Club, Expert };

// The protocol's chooser for `player`: none for Master, who searches; for the Rookie and the
// Randomizer a game of their own on a screen nobody sees, with the random numbers seeded by `seed`;
// for Apprentice, Club and Expert the level itself, thinking as long as it does in the game, with
// its random numbers seeded by `seed`.
MoveChooser EnginePlayerChooser(EnginePlayer player, std::uint32_t seed);
