/*
 * A deliberately simple reference search for checking the engine's real one, plus the positions
 * and score lists the tests feed to both. Minimax starts a negamax recursion in Plain, which
 * passes one Line down the tree to spot repetitions and hands over to PlayOutCaptures when the
 * depth is used up. Scores are from the side to move, so each level negates its child's result.
 * IterationScores runs the engine's Searcher and collects its score per depth, ready to set beside
 * Minimax.
 */
#include "tests/engine/search_support.h"

#include <random>
#include <stdexcept>

#include "engine/eval.h"
#include "engine/notation.h"

namespace engine_test {
namespace {

using engine::Move;
using engine::MoveVector;
using engine::Position;

// Only captures are looked at once the depth is used up; a side without any move has lost.
int PlayOutCaptures(const Position& position, int ply, const engine::EvalWeights& weights) {
  // There is no option to stop and evaluate while a capture is available, so the recursion ends
  // only on a quiet position or a lost one. Adding ply makes a later loss score higher than an
  // early one.
  MoveVector captures;
  engine::GenerateCaptures(position, captures);
  if (captures.empty()) {
    if (engine::CountMoves(position) == 0) return -engine::kWinScore + ply;
    return engine::Evaluate(position, weights);
  }
  int best = -engine::kWinScore - 1;
  for (const Move& move : captures)
    best = std::max(best, -PlayOutCaptures(engine::ApplyMove(position, move), ply + 1, weights));
  return best;
}

struct Line {
  std::vector<std::uint64_t> hashes;  // every position before the current one
  std::size_t reversibleFrom = 0;     // first index since the last man move or capture
};

// With four hashes and reversibleFrom 0, indexes 2 and 0 are compared. The loop's bound also keeps
// the unsigned i - 2 from wrapping.
bool Repeats(const Line& line, std::uint64_t hash) {
  // Same side to move: every second position back, down to the last irreversible move.
  for (std::size_t i = line.hashes.size(); i >= 2 + line.reversibleFrom; i -= 2) {
    if (line.hashes[i - 2] == hash) return true;
  }
  return false;
}

int Plain(const Position& position, int depth, int ply, Line& line, const engine::EvalWeights& weights) {
  // The root is exempt: it needs a score from its moves even if the game has been there before.
  // Testing before the depth makes a repeated leaf a draw too.
  if (ply > 0 && Repeats(line, position.hash)) return 0;
  if (depth <= 0) return PlayOutCaptures(position, ply, weights);
  MoveVector moves;
  engine::GenerateMoves(position, moves);
  if (moves.empty()) return -engine::kWinScore + ply;
  int best = -engine::kWinScore - 1;
  for (const Move& move : moves) {
    const std::size_t saved = line.reversibleFrom;
    line.hashes.push_back(position.hash);
    const bool kingStep = !move.IsCapture() && (position.kings & move.from);
    // Taken after the push, so the position just left falls outside the range as well. Both fields
    // are put back after the call, since sibling moves share the Line.
    if (!kingStep) line.reversibleFrom = line.hashes.size();
    best = std::max(best, -Plain(engine::ApplyMove(position, move), depth - 1, ply + 1, line, weights));
    line.hashes.pop_back();
    line.reversibleFrom = saved;
  }
  return best;
}

}  // namespace

engine::Position Fen(const std::string& text) {
  std::string error;
  const std::optional<Position> position = engine::ParseFen(text, error);
  if (!position) throw std::invalid_argument(text + ": " + error);
  return *position;
}

std::vector<Position> RandomPlayPositions(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Position> positions;
  MoveVector moves;
  while (static_cast<int>(positions.size()) < count) {
    Position position = engine::StartPosition();
    for (int ply = 0; ply < 150 && static_cast<int>(positions.size()) < count; ++ply) {
      engine::GenerateMoves(position, moves);
      if (moves.empty()) break;
      // The short circuit decides how many random numbers are drawn, so reordering this test
      // changes the positions a seed gives.
      if (moves.size() >= 2 && random() % 5 == 0) positions.push_back(position);
      position = engine::ApplyMove(position, moves[random() % moves.size()]);
    }
  }
  return positions;
}

int Minimax(const Position& position, int depth, const std::vector<std::uint64_t>& earlier) {
  Line line{earlier, 0};
  return Plain(position, depth, 0, line, engine::EvalWeights{});
}

engine::SearchOptions PlainOptions() {
  engine::SearchOptions options;
  options.transpositionTable = false;
  options.principalVariation = false;
  options.lateMoveReductions = false;
  options.threatExtension = false;
  options.forcedMoveExtension = false;
  return options;
}

std::vector<int> IterationScores(engine::Searcher& searcher, const Position& position, int depth,
                                 const std::vector<std::uint64_t>& earlier,
                                 const std::vector<Move>& allowed) {
  std::vector<int> scores(static_cast<std::size_t>(depth) + 1, kNotSearched);
  engine::SearchLimits limits;
  limits.seconds = 0;
  limits.depth = depth;
  engine::SearchHooks hooks;
  int last = 0;
  hooks.onIteration = [&](const engine::SearchReport& report) {
    scores[static_cast<std::size_t>(report.depth)] = report.score;
    last = report.depth;
  };
  searcher.Think(position, limits, earlier, allowed, hooks);
  // The search stops early once a forced win or loss is seen to its end: every deeper iteration
  // would give the same score.
  if (last > 0 && std::abs(scores[static_cast<std::size_t>(last)]) > engine::kWinThreshold) {
    // If depth is 9 and the last report was for 6, entries 7 to 9 take entry 6's score.
    for (std::size_t d = static_cast<std::size_t>(last) + 1; d < scores.size(); ++d)
      scores[d] = scores[static_cast<std::size_t>(last)];
  }
  return scores;
}

}  // namespace engine_test
