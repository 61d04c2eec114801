#include "opponent/master_player.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

#include "core/draw_rules.h"
#include "core/move_rules.h"
#include "core/rule_set_play.h"
#include "engine/search.h"
#include "opponent/engine_grid.h"
#include "opponent/level_player.h"
#include "render/palettes.h"
#include "services/screen_services.h"

struct MasterMemory {
  // Made at Master's first search (a move or a hint): a game against another opponent needs none.
  std::unique_ptr<engine::Searcher> searcher;
  std::vector<PathStep> plan;  // the move being played, square by square
  std::size_t planStep = 0;    // the plan's square the piece stands on now
  // The level playing, if one does (its own table: it judges the board its own way).
  std::unique_ptr<LevelPlayer> level;
  int levelType = 0;
};

namespace {

// The window hears from the game once a display frame while Master thinks: a closed window ends
// the program at once, and a palette step shown then never waits for the frame to come due.
constexpr double kPumpInterval = 1.0 / 60.0;

MasterMemory& Memory(Game& game) {
  if (!game.SearchMemory) game.SearchMemory = std::make_shared<MasterMemory>();
  return *game.SearchMemory;
}

engine::Searcher& MasterSearcher(Game& game) {
  MasterMemory& memory = Memory(game);
  if (!memory.searcher)
    memory.searcher =
        std::make_unique<engine::Searcher>(engine::TableBitsForMegabytes(kMasterTableMegabytes));
  return *memory.searcher;
}

// The whole moves whose first step the game's candidate lists allow at this pass.
std::vector<engine::Move> AllowedMoves(const Game& game, const engine::Position& position) {
  const std::span<const MoveEntry> listed = ActiveMoves(game);
  engine::MoveVector moves;
  engine::GenerateMoves(position, moves);
  std::vector<engine::Move> allowed;
  for (const engine::Move& move : moves) {
    const engine::GridSquare from = engine::GridOf(move.origin);
    const engine::GridSquare to = engine::GridOf(move.path[0]);
    if (IsListed(listed, MoveEntry{from.row, from.col, to.row, to.col})) allowed.push_back(move);
  }
  return allowed;
}

// The squares of `move` from the one its piece stands on now: under another rule set a capture's
// legs played so far are passed over (the engine's moves start at the turn's start there).
std::vector<PathStep> PathOf(const Game& game, const engine::Move& move) {
  std::vector<PathStep> path;
  const engine::GridSquare from = engine::GridOf(move.origin);
  path.push_back({from.row, from.col});
  for (int i = 0; i < move.length; ++i) {
    const engine::GridSquare at = engine::GridOf(move.path[static_cast<std::size_t>(i)]);
    path.push_back({at.row, at.col});
  }
  if (!OwnRules(game) && !game.CaptureSquares.empty()) {
    const auto played = static_cast<std::ptrdiff_t>(game.CaptureSquares.size() - 1);
    path.erase(path.begin(), path.begin() + std::min(played, static_cast<std::ptrdiff_t>(path.size()) - 1));
  }
  return path;
}

// The position the search starts from and the moves it may choose. Under the game's own rules the
// board as it stands, a capture's pieces taken already gone; under another the turn's start, whose
// moves that agree with the capture so far are the ones left.
struct SearchRoot {
  engine::Position position;
  std::vector<engine::Move> allowed;
};

SearchRoot RootOf(Game& game) {
  if (OwnRules(game)) {
    SearchRoot root{PositionFromGrid(game.BoardGrid, game.SideToMove), {}};
    root.allowed = AllowedMoves(game, root.position);
    return root;
  }
  TakeTurnMoves(game);
  return SearchRoot{game.TurnPosition, AgreeingMoves(game)};
}

CellGrid GridOfTurnStart(const TurnStart& start) {
  CellGrid grid;
  std::size_t index = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) grid(row, col) = start.cells[index++];
    }
  }
  return grid;
}

// The searchers play by the rules of the game on the board, told only when those change.
template <typename Player>
void PlayByGameRules(const Game& game, Player& player) {
  if (&player.CurrentRules() != game.Rules) player.SetRules(*game.Rules);
}

// Keeps the game alive while the search runs on the game's one thread: the window's events are
// drained into the key queue (a closed window ends the program from here), and with cycling on the
// palette steps at its usual pace. Keys stay queued for the player's turn.
class KeepAlive {
 public:
  explicit KeepAlive(Game& game) : game_(game), tick_(game.DelayCount * ScreenServices::kIdleStepSeconds) {}
  void operator()(double elapsed) {
    if (elapsed < nextPump_) return;
    nextPump_ = elapsed + kPumpInterval;
    if (CyclingOn(game_) && elapsed >= nextCycle_) {
      // Showing the new colours also takes in the window's events.
      RotatePaletteUnpaced(game_);
      nextCycle_ = elapsed + tick_;
    } else {
      game_.Screen.Present();
    }
  }

 private:
  Game& game_;
  double tick_;  // the pacing tick between two palette steps, as the key loop spends it
  double nextCycle_ = 0.0;
  double nextPump_ = 0.0;
};

// Runs a search with the cursor frame lit steadily in the bright colour of the side that thinks,
// so that the player sees the game at work for the second it may take, where the blinking would
// have stopped; afterwards the square has its plain outline again. Every opponent that searches
// thinks through here; the Rookie and the Randomizer do not search.
template <typename Search>
auto WithCursorLit(Game& game, Search search) {
  const int x = game.CursorX;
  const int y = game.CursorY;
  game.Screen.DrawBox(x, y, x + kSquareWidth, y + kSquareHeight, BrightColour(game.SideToMove));
  game.Screen.Present();
  auto result = search();
  DrawSquareOutline(game, x, y);
  return result;
}

}  // namespace

std::vector<std::uint64_t> EarlierPositions(const Game& game) {
  std::vector<std::uint64_t> earlier;
  if (OwnRules(game) || game.TurnHistory.empty()) return earlier;
  const auto men = [](const engine::Position& position) {
    return std::pair{position.blue & ~position.kings, position.red & ~position.kings};
  };
  const TurnStart& first = game.TurnHistory.front();
  engine::Position before = PositionFromGrid(GridOfTurnStart(first), first.side);
  for (std::size_t k = 1; k < game.TurnHistory.size(); ++k) {
    const TurnStart& start = game.TurnHistory[k];
    const engine::Position after = PositionFromGrid(GridOfTurnStart(start), start.side);
    // Only a king's step keeps every man where it stood and every piece on the board; after
    // anything else no earlier position can come again.
    const bool reversible = men(before) == men(after) &&
                            std::popcount(before.blue | before.red) == std::popcount(after.blue | after.red);
    if (reversible) {
      earlier.push_back(before.hash);
    } else {
      earlier.clear();
    }
    before = after;
  }
  return earlier;
}

std::vector<PathStep> ChooseMasterPath(Game& game, double thinkSeconds) {
  const SearchRoot root = RootOf(game);
  const engine::Position& position = root.position;
  const std::vector<engine::Move>& allowed = root.allowed;
  if (allowed.empty()) return {};
  if (allowed.size() == 1) return PathOf(game, allowed.front());
  engine::SearchLimits limits;
  limits.seconds = thinkSeconds;
  limits.nodesPerSecond = game.MasterNodesPerSecond;
  KeepAlive keepAlive(game);
  engine::SearchHooks hooks;
  hooks.onPoll = [&keepAlive](double elapsed) { keepAlive(elapsed); };
  engine::Searcher& searcher = MasterSearcher(game);
  PlayByGameRules(game, searcher);
  const engine::SearchResult result = WithCursorLit(game, [&] {
    if (OwnRules(game)) return searcher.Think(position, limits, {}, allowed, hooks);
    // Under rules that draw by counts of moves, the search sees where the game's counts stand.
    const DrawState draws = DrawStateOf(game);
    engine::DrawCounts counts = draws.counts;
    counts.earlier = &draws.earlier;
    return searcher.ThinkFrom(position, limits, counts, allowed, hooks);
  });
  return PathOf(game, result.found ? result.best : allowed.front());
}

std::vector<PathStep> ChooseLevelPath(Game& game) {
  const SearchRoot root = RootOf(game);
  const engine::Position& position = root.position;
  const std::vector<engine::Move>& allowed = root.allowed;
  if (allowed.empty()) return {};
  if (allowed.size() == 1) return PathOf(game, allowed.front());
  MasterMemory& memory = Memory(game);
  const int type = game.Settings.OpponentType;
  if (!memory.level || memory.levelType != type) {
    memory.level = std::make_unique<LevelPlayer>(StyleOfLevel(type));
    memory.levelType = type;
  }
  PlayByGameRules(game, *memory.level);
  const std::vector<std::uint64_t> earlier = EarlierPositions(game);
  KeepAlive keepAlive(game);
  engine::SearchHooks hooks;
  hooks.onPoll = [&keepAlive](double elapsed) { keepAlive(elapsed); };
  ScreenServices& screen = game.Screen;
  const engine::Move move = WithCursorLit(game, [&] {
    return memory.level->Choose(
        position, allowed, earlier, [&screen]() { return screen.RandomUnit(); }, kLevelThinkSeconds,
        game.MasterNodesPerSecond, hooks);
  });
  return PathOf(game, move);
}

void PlayMasterTurn(Game& game) {
  MasterMemory& memory = Memory(game);
  const std::span<const MoveEntry> listed = ActiveMoves(game);
  auto nextStep = [&]() {
    const PathStep& from = memory.plan[memory.planStep];
    const PathStep& to = memory.plan[memory.planStep + 1];
    return MoveEntry{from.row, from.col, to.row, to.col};
  };
  // The plan goes on only in the middle of its own multiple capture, and only while the game
  // still lists its next jump; anything else (a new turn, a capture taken over from the player)
  // is thought about afresh.
  const bool follows =
      game.ContinueJump && memory.planStep + 1 < memory.plan.size() && IsListed(listed, nextStep());
  if (!follows) {
    memory.plan = IsLevelOpponent(game.Settings.OpponentType) ? ChooseLevelPath(game)
                                                              : ChooseMasterPath(game, kMasterThinkSeconds);
    memory.planStep = 0;
  }
  if (memory.plan.size() < 2) {
    // Cannot happen with a listed move; the first listed entry keeps the game going.
    SelectMove(game, listed.front());
    return;
  }
  SelectMove(game, nextStep());
  ++memory.planStep;
}
