// The game's own computer opponents, "Rookie" and "Randomizer", choosing a whole move on Master's
// compact board: they choose one jump at a time on a game of their own, exactly as in play.
#pragma once

#include "core/game_state.h"
#include "opponent/engine_board.h"

// `scratch` is a game used only for this (its OpponentType says who chooses); the position has at
// least one move. Both opponents play red, so blue's positions are turned round for them.
engine::Move GameOpponentMove(Game& scratch, const engine::Position& position);
