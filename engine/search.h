// The engine's search: iterative deepening principal-variation search over the compact board, with a
// transposition table of bounded size, hash-move, killer and history ordering, and forced captures
// played out before any position is judged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/board.h"
#include "engine/draws.h"
#include "engine/eval.h"
#include "engine/score.h"
#include "engine/transposition_table.h"

namespace engine {

struct SearchLimits {
  double seconds = 1.0;     // at most this long (0: no time limit)
  std::uint64_t nodes = 0;  // at most about this many nodes (0: no limit)
  int depth = 0;            // at most this many iterations (0: up to kMaxDepth)
  // When above 0, time is counted in nodes at this rate instead of on the clock, so a search
  // repeats exactly (headless runs and tests).
  double nodesPerSecond = 0.0;
};

// Parts of the search that matches and tests can switch off, to see what each is worth. The first
// two never change the score of a fixed-depth search, only its speed; the others change which
// positions are looked at, and so the score.
struct SearchOptions {
  bool transpositionTable = true;   // positions met before answer from the table
  bool principalVariation = true;   // moves after the first are tried with a null window first
  bool lateMoveReductions = true;   // late quiet moves are looked at less deeply first (in the
                                    // null-window tries, so only with principalVariation)
  bool threatExtension = true;      // a leaf where the other side threatens a capture looks one move on
  bool forcedMoveExtension = true;  // a forced move costs no depth
};

// Seconds on a steady clock. The search reads it only to keep a time limit; the product hands it
// SteadySeconds, tests a clock of their own that they move by hand.
using SearchClock = std::function<double()>;
double SteadySeconds();

struct SearchReport {
  int depth = 0;
  int score = 0;  // for the side to move, hundredths of a man
  std::uint64_t nodes = 0;
  double seconds = 0.0;
  std::vector<Move> pv;
};

struct SearchResult {
  bool found = false;  // false when the side to move has no (allowed) move
  Move best;
  SearchReport last;  // the deepest finished iteration
};

struct SearchHooks {
  // Called after every finished iteration.
  std::function<void(const SearchReport&)> onIteration;
  // Called every few thousand nodes with the seconds spent so far; may throw to abandon the
  // search (the game's window was closed).
  std::function<void(double)> onPoll;
  // Asked at the same polls: true ends the search at once with the best move of the deepest
  // finished iteration (the first iteration still finishes, so there is one).
  std::function<bool()> shouldStop;
};

class Searcher {
 public:
  // The transposition table takes 2^tableBits entries of 16 bytes.
  explicit Searcher(int tableBits = 20, SearchClock clock = SteadySeconds);

  // `earlier` holds the hashes of the positions of the game so far, oldest first (for repetitions);
  // `allowed`, when not empty, restricts the moves considered at the root.
  SearchResult Think(const Position& position, const SearchLimits& limits,
                     const std::vector<std::uint64_t>& earlier = {}, const std::vector<Move>& allowed = {},
                     const SearchHooks& hooks = {});
  // The same from a game whose draw counts stand at `counts` (its `earlier` the positions since the
  // last man move or capture), so that a line running out any count of the rules scores as a draw.
  // Think counts from `position` itself, as if each balance of pieces had just arisen there.
  SearchResult ThinkFrom(const Position& position, const SearchLimits& limits, const DrawCounts& counts,
                         const std::vector<Move>& allowed = {}, const SearchHooks& hooks = {});

  // Forgets everything learnt (a new game).
  void Clear();
  // Forgets everything learnt and keeps 2^tableBits entries from now on.
  void ResizeTable(int tableBits);
  std::size_t TableEntries() const { return table_.Size(); }
  EvalWeights& Weights() { return weights_; }
  // The rules the search plays by (the game's own until told otherwise); a new rule set also
  // forgets what was learnt under the old one and takes its family's weights (WeightsFor).
  void SetRules(const Rules& rules);
  const Rules& CurrentRules() const { return *rules_; }
  SearchOptions& Options() { return options_; }

 private:
  struct Stopped {};

  // One move of a node at `ply`, its position searched to `depth` (less `reduction` at first);
  // `first` for the move tried first, which gets the full window at once.
  int SearchMove(const Position& position, const Move& move, bool first, int depth, int reduction, int alpha,
                 int beta, int ply, bool extended);
  int Negamax(const Position& position, int depth, int alpha, int beta, int ply, bool extended);
  int Quiesce(const Position& position, int alpha, int beta, int ply);
  void CountNode();
  double Elapsed() const;
  bool Repeated(const Position& position) const;
  void OrderMoves(const MoveVector& moves, int ply, int hashMove, std::vector<int>& keys);
  std::vector<Move> PrincipalVariation(const Position& position, const Move& first);

  TranspositionTable table_;
  std::vector<MoveVector> moveStack_;
  std::vector<std::vector<int>> keyStack_;
  std::vector<std::vector<int>> orderStack_;
  std::vector<std::uint64_t> path_;  // hashes of the game so far and of the search path
  std::size_t reversibleFrom_ = 0;   // first index of path_ since the last man move or capture
  std::vector<std::size_t> reversibleStack_;
  std::array<std::array<Move, 2>, kMaxDepth * 4> killers_{};
  std::array<std::array<int, 64>, 64> history_{};
  EvalWeights weights_;
  SearchOptions options_;
  const Rules* rules_ = &kVandreliskRules;
  bool countsDraw_ = false;             // the rules draw when a count of moves runs out
  bool keepsBalanceCounts_ = false;     // ... and count more than the moves of kings alone
  int shortestCountPlies_ = 0;          // the fewest moves of either side after which a count can draw
  std::vector<DrawCounts> countStack_;  // the counts at each ply of the search path

  SearchClock clock_;
  SearchLimits limits_;
  SearchHooks hooks_;
  std::uint64_t nodes_ = 0;
  std::uint64_t nextPoll_ = 0;
  double start_ = 0.0;
  double lastPoll_ = 0.0;  // seconds into the search at the last poll
  int rootDepth_ = 0;
};

}  // namespace engine
