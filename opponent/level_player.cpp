#include "opponent/level_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/game_state.h"

namespace {

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int Draw(const std::function<double()>& randomUnit, int count) {
  const int index = static_cast<int>(std::floor(randomUnit() * count));
  return std::clamp(index, 0, count - 1);
}

// A judgement that sees the pieces only: a man, a king, and that trading down helps the side ahead.
engine::EvalWeights CountingWeights() {
  const engine::EvalWeights full;
  engine::EvalWeights weights{};
  weights.man = full.man;
  weights.king = full.king;
  weights.tradeWhenAhead = full.tradeWhenAhead;
  weights.backRank = 0;
  weights.bridge = 0;
  weights.centreMan = 0;
  weights.centreKing = 0;
  weights.advance = 0;
  weights.tempo = 0;
  weights.runaway = 0;
  weights.mobility = 0;
  weights.kingChase = 0;
  weights.doubleCorner = 0;
  return weights;
}

}  // namespace

LevelStyle StyleOfLevel(int opponentType) {
  switch (opponentType) {
    case ApprenticeOpponent: return LevelStyle{2, 1, 60, true};
    case ClubOpponent: return LevelStyle{4, 2, 25, false};
    case ExpertOpponent: return LevelStyle{8, 2, 8, false};
    default: return LevelStyle{};
  }
}

bool IsLevelOpponent(int opponentType) {
  return opponentType == ApprenticeOpponent || opponentType == ClubOpponent || opponentType == ExpertOpponent;
}

LevelPlayer::LevelPlayer(const LevelStyle& style, int tableBits) : style_(style), searcher_(tableBits) {
  if (style.countsOnly) searcher_.Weights() = CountingWeights();
}

engine::Move LevelPlayer::Choose(const engine::Position& position, const std::vector<engine::Move>& allowed,
                                 const std::vector<std::uint64_t>& earlier,
                                 const std::function<double()>& randomUnit, double seconds,
                                 double nodesPerSecond, const engine::SearchHooks& hooks) {
  engine::MoveVector moves;
  if (allowed.empty()) {
    engine::GenerateMoves(position, moves);
  } else {
    moves.assign(allowed.begin(), allowed.end());
  }
  lastHorizon_ = 0;
  if (moves.size() <= 1) return moves.empty() ? engine::Move{} : moves.front();

  int horizon = style_.horizon;
  if (style_.spread > 0) horizon += Draw(randomUnit, 2 * style_.spread + 1) - style_.spread;
  horizon = std::max(horizon, 0);
  lastHorizon_ = horizon;

  // The replies are searched from the positions after each move, so the game so far includes
  // the present position.
  std::vector<std::uint64_t> path = earlier;
  path.push_back(position.hash);
  const double start = WallSeconds();
  double spent = 0.0;  // seconds, or nodes at nodesPerSecond
  std::vector<int> scores(moves.size(), 0);
  engine::MoveVector replies;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const engine::Position next = engine::ApplyMove(position, moves[i]);
    engine::GenerateMoves(next, replies);
    if (replies.empty()) {
      scores[i] = engine::kWinScore - 1;
      continue;
    }
    // Not looking ahead at all, it judges the board as its own move leaves it; looking one
    // ply, it also sees the captures that move gives away.
    if (horizon == 0 || (horizon == 1 && !engine::HasCapture(next))) {
      scores[i] = -engine::Evaluate(next, searcher_.Weights());
      continue;
    }
    const double elapsed = nodesPerSecond > 0 ? spent : WallSeconds() - start;
    engine::SearchLimits limits;
    // What is left is shared among the moves still to look at.
    limits.seconds = std::max(0.001, (seconds - elapsed) / static_cast<double>(moves.size() - i));
    limits.depth = std::max(horizon - 1, 1);
    limits.nodesPerSecond = nodesPerSecond;
    engine::SearchHooks childHooks;
    if (hooks.onPoll) childHooks.onPoll = [&hooks, elapsed](double more) { hooks.onPoll(elapsed + more); };
    const engine::SearchResult result = searcher_.Think(next, limits, path, {}, childHooks);
    scores[i] = -result.last.score;
    if (nodesPerSecond > 0) spent += static_cast<double>(result.last.nodes) / nodesPerSecond;
  }

  const int best = *std::max_element(scores.begin(), scores.end());
  // A win is taken by its quickest way and a lost position defended as long as it can be; among
  // the rest, what looks nearly as good as the best is as good.
  const bool decided = std::abs(best) > engine::kWinThreshold;
  const int floor = decided ? best : best - style_.slack;
  std::vector<std::size_t> pool;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (scores[i] >= floor) pool.push_back(i);
  }
  return moves[pool[static_cast<std::size_t>(Draw(randomUnit, static_cast<int>(pool.size())))]];
}
