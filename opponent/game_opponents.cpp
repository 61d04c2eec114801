#include "opponent/game_opponents.h"

#include <memory>
#include <random>
#include <vector>

#include "core/move_rules.h"
#include "core/rule_set_play.h"
#include "opponent/engine_grid.h"
#include "opponent/level_player.h"
#include "opponent/opponent_turn.h"
#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

int TurnedSquare(int square) { return engine::kSquareCount - 1 - square; }

// The position turned half way round with the colours exchanged: the side to move becomes red.
engine::Position TurnedRound(const engine::Position& position) {
  engine::Position turned;
  for (int square = 0; square < engine::kSquareCount; ++square) {
    const engine::Bits from = engine::SquareBit(square);
    const engine::Bits to = engine::SquareBit(TurnedSquare(square));
    if (position.blue & from) turned.red |= to;
    if (position.red & from) turned.blue |= to;
    if (position.kings & from) turned.kings |= to;
  }
  turned.side = engine::Opponent(position.side);
  engine::Rehash(turned);
  return turned;
}

// Under another rule set than the game's own: the legs chosen one at a time through the rule set's
// lists, as in play, and the move they make found by the position it leaves.
engine::Move RuleSetOpponentMove(Game& game, const engine::Position& position, bool turned) {
  ForgetCaptureInProgress(game);
  ListCandidateMoves(game);
  for (;;) {
    PlayComputerTurn(game);
    ExecuteMove(game);
    ListContinuedCaptures(game);
    game.ContinueJump = CapturesListed(game);
    if (!game.ContinueJump) break;
  }
  const engine::Position after = PositionFromGrid(game.BoardGrid, BlueSide);
  const engine::Position reached = turned ? TurnedRound(after) : after;
  engine::MoveVector moves;
  engine::GenerateMoves(position, moves, *game.Rules);
  for (const engine::Move& move : moves) {
    const engine::Position next = engine::ApplyMove(position, move);
    if (next.blue == reached.blue && next.red == reached.red && next.kings == reached.kings) return move;
  }
  return moves.front();  // cannot happen: the legs chosen are the rule set's own
}

}  // namespace

engine::Move GameOpponentMove(Game& game, const engine::Position& position, const engine::Rules& rules) {
  const bool turned = position.side == engine::Blue;
  WritePositionToGrid(turned ? TurnedRound(position) : position, game.BoardGrid);
  game.SideToMove = RedSide;
  game.SideWaiting = BlueSide;
  game.ContinueJump = false;
  game.Rules = &rules;
  if (!OwnRules(game)) return RuleSetOpponentMove(game, position, turned);
  ListCandidateMoves(game);
  // One pass of the turn loop per jump, as in the game.
  PlayComputerTurn(game);
  std::vector<int> squares{engine::SquareIndexAt(game.SelectedRow, game.SelectedCol)};
  for (;;) {
    const bool capture = game.JumpListNext > 1;
    MovePieceOnBoard(game, MoveEntry{game.SelectedRow, game.SelectedCol, game.CursorRow, game.CursorCol},
                     capture);
    squares.push_back(engine::SquareIndexAt(game.CursorRow, game.CursorCol));
    if (!capture) break;
    ClearMoveList(game.JumpList);
    game.JumpListNext = 1;
    FindJumpsFrom(game, game.CursorRow, game.CursorCol);
    if (game.JumpListNext == 1) break;
    game.ContinueJump = true;
    PlayComputerTurn(game);
  }
  game.ContinueJump = false;
  // The same path on the position as given, in its own numbering.
  engine::MoveVector moves;
  engine::GenerateMoves(position, moves);
  for (const engine::Move& move : moves) {
    std::vector<int> path{turned ? TurnedSquare(move.origin) : move.origin};
    for (int i = 0; i < move.length; ++i) {
      const int square = move.path[static_cast<std::size_t>(i)];
      path.push_back(turned ? TurnedSquare(square) : square);
    }
    if (path == squares) return move;
  }
  return moves.front();  // cannot happen: both choose listed jumps only
}

namespace {

// The game's own state on a screen nobody sees, where the Rookie and the Randomizer choose their
// moves one jump at a time exactly as they do in the game.
struct ComputerGame {
  HeadlessDisplay display;
  ScreenServices screen{display};
  Game game{screen};
};

// A level and the random numbers it draws.
struct LevelGame {
  LevelGame(int type, std::uint32_t seed) : player(StyleOfLevel(type)), random(seed) {}
  LevelPlayer player;
  std::mt19937 random;
};

}  // namespace

MoveChooser EnginePlayerChooser(EnginePlayer player, std::uint32_t seed) {
  if (player == EnginePlayer::Master) return {};
  if (player == EnginePlayer::Apprentice || player == EnginePlayer::Club || player == EnginePlayer::Expert) {
    const int type = player == EnginePlayer::Apprentice ? ApprenticeOpponent
                     : player == EnginePlayer::Club     ? ClubOpponent
                                                        : ExpertOpponent;
    auto level = std::make_shared<LevelGame>(type, seed);
    auto choose = [level](const engine::Position& position, const ChoiceContext& context) {
      level->player.SetRules(*context.rules);
      std::uniform_real_distribution<double> unit(0.0, 1.0);
      engine::SearchHooks hooks;
      hooks.shouldStop = context.shouldStop;
      // Under the game's own rules a level plays as in the game, which shows it no earlier
      // positions; where a repetition draws the game, it must know them.
      const bool repetitionsDraw = context.rules->draws.repetitions > 0 && context.earlier;
      return level->player.Choose(
          position, {}, repetitionsDraw ? *context.earlier : std::vector<std::uint64_t>{},
          [&]() { return unit(level->random); }, kLevelThinkSeconds, 0.0, hooks);
    };
    return MoveChooser{choose, true};
  }
  auto computer = std::make_shared<ComputerGame>();
  computer->game.Settings.OpponentType = player == EnginePlayer::Rookie ? RookieOpponent : RandomizerOpponent;
  computer->screen.SeedRandom(seed);
  // They choose one leg at a time from the lists of the rule set played, as in the game.
  auto choose = [computer](const engine::Position& position, const ChoiceContext& context) {
    return GameOpponentMove(computer->game, position, *context.rules);
  };
  return MoveChooser{choose, true};
}
