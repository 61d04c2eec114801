// The game as a record: its turn starts (the take-back history) and the moves between them, as a
// PDN game, and a PDN game put on the board as the game in progress.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/pdn.h"
#include "engine/board.h"

// What PDN calls the side that a person plays.
inline constexpr const char* kPlayerName = "Player";

engine::Position PositionOfTurnStart(const TurnStart& start);
TurnStart TurnStartOfPosition(const engine::Position& position);
// The legal move under `rules` that leads from `before` to `after`, if one does.
std::optional<engine::Move> MovePlayedBetween(const engine::Position& before, const engine::Position& after,
                                              const engine::Rules& rules);

// The PDN tag, "Black" or "White", that names the player of `side` under `rules`: blue moves first,
// which is Black in checkers and White where white starts (the Russian game and the like).
std::string SideTag(const engine::Rules& rules, int side);
// Who plays the side that the tag "Black" or "White" names, as the record writes it.
std::string PlayerOfTag(const Game& game, const std::string& tag);

// The game so far, from its first turn start to its last, under the game's rules, with the tags of
// a record: Event, Date ("YYYY.MM.DD"), Black and White, each "Player" or the name of the computer
// opponent that played it, Result and the rules (this game's Rules tag for its own, the GameType
// for every other).
// The moves stop where two turn starts are not one legal move apart. A game longer than a PDN game
// may be keeps its last moves, from the position before them, and `movesLeftOut` (when given) is
// told how many of the first it leaves out: the game can still be read, continued and taken back.
PdnGame RecordOfGame(const Game& game, const std::string& result, const std::string& date,
                     std::size_t* movesLeftOut = nullptr);

// Who plays `side`: the opponent's name where the computer plays it, else "Player".
std::string PlayerOfSide(const Game& game, int side);

// Today's date as PDN writes it, "YYYY.MM.DD".
std::string TodayInPdn();

// Makes the PDN game the game in progress, played by its rule set: its turn starts become the
// take-back history, its last position is set on the board and drawn, its side is to move, nothing
// is picked up and the game is not over. A Black or White tag naming one of the opponents makes it the
// opponent type, playing that side; both "Player" make it a game of two players.
void PutGameOnBoard(Game& game, const PdnGame& record);
