#include "core/game_record.h"

#include <ctime>

#include "core/take_back.h"
#include "opponent/engine_grid.h"

namespace {

constexpr const char* kEventName = "Vandrelisk";

}  // namespace

std::string PlayerOfSide(const Game& game, int side) {
  const int type = game.Settings.OpponentType;
  if (type <= HumanOpponent || type >= static_cast<int>(game.OpponentNames.size()) ||
      side != game.Settings.ComputerSide) {
    return kPlayerName;
  }
  return game.OpponentNames[static_cast<std::size_t>(type)];
}

std::string SideTag(const engine::Rules& rules, int side) {
  const bool firstIsWhite = rules.firstSideName == "White";
  return (side == BlueSide) == firstIsWhite ? "White" : "Black";
}

std::string PlayerOfTag(const Game& game, const std::string& tag) {
  return PlayerOfSide(game, SideTag(*game.Rules, BlueSide) == tag ? BlueSide : RedSide);
}

engine::Position PositionOfTurnStart(const TurnStart& start) {
  CellGrid grid;
  std::size_t index = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) grid(row, col) = start.cells[index++];
    }
  }
  return PositionFromGrid(grid, start.side);
}

TurnStart TurnStartOfPosition(const engine::Position& position) {
  CellGrid grid;
  WritePositionToGrid(position, grid);
  TurnStart start;
  std::size_t index = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) start.cells[index++] = static_cast<std::uint8_t>(grid(row, col));
    }
  }
  start.side = GameSideOf(position.side);
  return start;
}

std::optional<engine::Move> MovePlayedBetween(const engine::Position& before, const engine::Position& after,
                                              const engine::Rules& rules) {
  engine::MoveVector moves;
  engine::GenerateMoves(before, moves, rules);
  for (const engine::Move& move : moves) {
    if (engine::ApplyMove(before, move) == after) return move;
  }
  return std::nullopt;
}

PdnGame RecordOfGame(const Game& game, const std::string& result, const std::string& date,
                     std::size_t* movesLeftOut) {
  const engine::Rules& rules = *game.Rules;
  PdnGame record;
  record.tags = {{"Event", kEventName},
                 {"Date", date},
                 {"Black", PlayerOfTag(game, "Black")},
                 {"White", PlayerOfTag(game, "White")},
                 {"Result", result}};
  // FormatPdnGame names the rule set: this game's own by its Rules tag, every other by its GameType.
  record.rules = &rules;
  record.rulesSource = RulesSource::RulesTag;
  record.result = result;
  if (movesLeftOut != nullptr) *movesLeftOut = 0;
  if (game.TurnHistory.empty()) return record;
  engine::Position position = PositionOfTurnStart(game.TurnHistory.front());
  record.start = position;
  for (std::size_t k = 1; k < game.TurnHistory.size(); ++k) {
    const engine::Position next = PositionOfTurnStart(game.TurnHistory[k]);
    const std::optional<engine::Move> played = MovePlayedBetween(position, next, rules);
    if (!played) break;
    record.moves.push_back(*played);
    position = next;
  }
  if (record.moves.size() > kMostPdnMoves) {
    const std::size_t leftOut = record.moves.size() - kMostPdnMoves;
    for (std::size_t k = 0; k < leftOut; ++k) record.start = engine::ApplyMove(record.start, record.moves[k]);
    record.moves.erase(record.moves.begin(), record.moves.begin() + static_cast<std::ptrdiff_t>(leftOut));
    if (movesLeftOut != nullptr) *movesLeftOut = leftOut;
  }
  return record;
}

std::string TodayInPdn() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &local);
  return text;
}

void PutGameOnBoard(Game& game, const PdnGame& record) {
  game.Rules = record.rules;
  engine::Position position = record.start;
  game.TurnHistory.clear();
  game.TurnHistory.push_back(TurnStartOfPosition(position));
  for (const engine::Move& move : record.moves) {
    position = engine::ApplyMove(position, move);
    game.TurnHistory.push_back(TurnStartOfPosition(position));
  }
  ShowTurnStart(game, game.TurnHistory.back());

  // The opponent and its side, from the names of the sides' players.
  const std::string blue = record.Tag(SideTag(*record.rules, BlueSide));
  const std::string red = record.Tag(SideTag(*record.rules, RedSide));
  if (blue == kPlayerName && red == kPlayerName) game.Settings.OpponentType = HumanOpponent;
  for (std::size_t type = RookieOpponent; type < game.OpponentNames.size(); ++type) {
    const std::string& name = game.OpponentNames[type];
    if (name.empty() || (red != name && blue != name)) continue;
    game.Settings.OpponentType = static_cast<int>(type);
    game.Settings.ComputerSide = red == name ? RedSide : BlueSide;
  }
  game.GameOver = false;
  game.TurnTakenBack = false;
  ClearTurnInProgress(game);
}
