#include "engine/search.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <utility>

namespace engine {
namespace {

constexpr int kInfinity = kWinScore + 1;
constexpr int kMaxPly = kMaxDepth * 4;
constexpr std::uint64_t kPollInterval = 256;

// The keys moves are tried in order of, highest first: the table's move, captures (those that take
// more first), crownings, the ply's two killer moves (quiet moves that cut off a sibling line), and
// the rest by their history. Each band lies above what the bands below it can reach.
constexpr int kHashMoveKey = 1 << 30;
constexpr int kCaptureKey = 1000000;
constexpr int kCapturedPieceKey = 1000;
constexpr int kCrowningKey = 500000;
constexpr int kFirstKillerKey = 400000;
constexpr int kSecondKillerKey = 300000;

bool SameMove(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.captured == b.captured;
}

int HistorySlot(const Move& move) { return std::countr_zero(move.from); }
int HistoryTarget(const Move& move) { return std::countr_zero(move.to); }

}  // namespace

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Searcher::Searcher(int tableBits, SearchClock clock) : table_(tableBits), clock_(std::move(clock)) {
  moveStack_.resize(kMaxPly + 2);
  keyStack_.resize(kMaxPly + 2);
  orderStack_.resize(kMaxPly + 2);
  for (auto& moves : moveStack_) moves.reserve(32);
  countStack_.resize(kMaxPly + 2);
}

void Searcher::Clear() {
  table_.Clear();
  for (auto& pair : killers_) pair = {};
  for (auto& row : history_) row.fill(0);
}

void Searcher::SetRules(const Rules& rules) {
  if (&rules == rules_) return;
  rules_ = &rules;
  weights_ = WeightsFor(rules);
  countsDraw_ = rules.draws.kingMoves > 0 || KeepsBalanceCounts(rules);
  keepsBalanceCounts_ = KeepsBalanceCounts(rules);
  shortestCountPlies_ = 2 * ShortestCount(rules);
  Clear();
}

void Searcher::ResizeTable(int tableBits) {
  table_.Resize(tableBits);
  Clear();
}

double Searcher::Elapsed() const {
  if (limits_.nodesPerSecond > 0) return static_cast<double>(nodes_) / limits_.nodesPerSecond;
  return clock_() - start_;
}

void Searcher::CountNode() {
  ++nodes_;
  if (nodes_ < nextPoll_) return;
  nextPoll_ = nodes_ + kPollInterval;
  const double elapsed = Elapsed();
  const double sinceLastPoll = elapsed - lastPoll_;
  lastPoll_ = elapsed;
  if (hooks_.onPoll) hooks_.onPoll(elapsed);
  if (rootDepth_ <= 1) return;  // the first iteration always finishes, so there is a move
  if (hooks_.shouldStop && hooks_.shouldStop()) throw Stopped{};
  if (limits_.nodes && nodes_ >= limits_.nodes) throw Stopped{};
  if (limits_.seconds > 0) {
    // A little before the limit, so that unwinding and answering still fit within it; and before a
    // next poll that would come after it, when polls are further apart than that margin.
    const double margin = std::min(0.01, limits_.seconds * 0.02);
    if (elapsed >= limits_.seconds - margin || elapsed + sinceLastPoll > limits_.seconds) throw Stopped{};
  }
}

bool Searcher::Repeated(const Position& position) const {
  // Only positions since the last man move or capture can come again, and only with the same
  // side to move: every second one back.
  for (std::size_t back = 2; back <= path_.size() && path_.size() - back >= reversibleFrom_; back += 2) {
    if (path_[path_.size() - back] == position.hash) return true;
  }
  return false;
}

void Searcher::OrderMoves(const MoveVector& moves, int ply, int hashMove, std::vector<int>& keys) {
  keys.resize(moves.size());
  const auto& killers = killers_[static_cast<std::size_t>(ply)];
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const Move& move = moves[i];
    int key =
        history_[static_cast<std::size_t>(HistorySlot(move))][static_cast<std::size_t>(HistoryTarget(move))];
    if (move.IsCapture()) key += kCaptureKey + kCapturedPieceKey * std::popcount(move.captured);
    if (move.crowns) key += kCrowningKey;
    if (SameMove(move, killers[0]))
      key += kFirstKillerKey;
    else if (SameMove(move, killers[1]))
      key += kSecondKillerKey;
    if (static_cast<int>(i) == hashMove) key = kHashMoveKey;
    keys[i] = key;
  }
}

int Searcher::Quiesce(const Position& position, int alpha, int beta, int ply) {
  CountNode();
  MoveVector& moves = moveStack_[static_cast<std::size_t>(ply)];
  GenerateCaptures(position, moves, *rules_);
  if (moves.empty()) {
    // No capture to play out: the position is quiet. A side without any move has lost.
    if (CountMoves(position, *rules_) == 0) return -kWinScore + ply;
    return Evaluate(position, weights_);
  }
  if (ply >= kMaxPly) return Evaluate(position, weights_);
  // Captures are compulsory, so there is no standing pat: the best capture is the value.
  int best = -kInfinity;
  const std::size_t count = moves.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Move move = moveStack_[static_cast<std::size_t>(ply)][i];
    const int score = -Quiesce(ApplyMove(position, move), -beta, -alpha, ply + 1);
    if (score > best) best = score;
    if (score > alpha) alpha = score;
    if (alpha >= beta) break;
  }
  return best;
}

int Searcher::SearchMove(const Position& position, const Move& move, bool first, int depth, int reduction,
                         int alpha, int beta, int ply, bool extended) {
  const Position next = ApplyMove(position, move);
  const std::size_t savedFrom = reversibleFrom_;
  path_.push_back(position.hash);
  if (!IsReversible(position, move)) reversibleFrom_ = path_.size();
  if (keepsBalanceCounts_) {
    DrawCounts& counts = countStack_[static_cast<std::size_t>(ply) + 1];
    counts = countStack_[static_cast<std::size_t>(ply)];
    CountMove(position, move, next, counts);
  }
  int score;
  if (first || !options_.principalVariation) {
    score = -Negamax(next, depth, -beta, -alpha, ply + 1, extended);
  } else {
    // A null window first: most later moves only need to be shown no better than alpha.
    score = -Negamax(next, depth - reduction, -alpha - 1, -alpha, ply + 1, extended);
    if (score > alpha && reduction > 0) score = -Negamax(next, depth, -alpha - 1, -alpha, ply + 1, extended);
    if (score > alpha && score < beta) score = -Negamax(next, depth, -beta, -alpha, ply + 1, extended);
  }
  path_.pop_back();
  reversibleFrom_ = savedFrom;
  return score;
}

int Searcher::Negamax(const Position& position, int depth, int alpha, int beta, int ply, bool extended) {
  const bool pvNode = beta - alpha > 1;
  if (ply > 0 && Repeated(position)) return 0;
  // Under rules that draw when a count of moves runs out (of kings alone, of a balance of pieces),
  // a line that runs one out is a draw.
  if (ply > 0 && countsDraw_) {
    // Most positions are far from any count's end: only the longest count is looked at first.
    const DrawCounts& counts = countStack_[static_cast<std::size_t>(ply)];
    const std::size_t reversible = path_.size() - reversibleFrom_;
    const int longest =
        std::max({static_cast<int>(std::min<std::size_t>(reversible, 1000)), counts.threeAgainstOnePlies,
                  counts.twoAgainstOnePlies, counts.balancePlies});
    if (longest >= shortestCountPlies_ &&
        DrawnByCount(position, counts, reversible, *rules_) != DrawReason::None)
      return 0;
  }
  if (ply >= kMaxPly) return Evaluate(position, weights_);

  const bool capturing = HasCapture(position, *rules_);
  if (depth <= 0) {
    if (capturing) return Quiesce(position, alpha, beta, ply);
    // A capture threatened by the other side is looked at one move further, once on a path.
    if (!extended && options_.threatExtension) {
      Position flipped = position;
      flipped.side = Opponent(position.side);
      if (HasCapture(flipped, *rules_)) return Negamax(position, 1, alpha, beta, ply, true);
    }
    CountNode();
    if (CountMoves(position, *rules_) == 0) return -kWinScore + ply;
    return Evaluate(position, weights_);
  }
  CountNode();

  // Mate-distance pruning: no line from here beats a win at the next move.
  alpha = std::max(alpha, -kWinScore + ply);
  beta = std::min(beta, kWinScore - ply - 1);
  if (alpha >= beta) return alpha;

  TranspositionTable::Entry& entry = table_.Slot(position.hash);
  int hashMove = -1;
  if (options_.transpositionTable && entry.key == position.hash) {
    hashMove = entry.move == TranspositionTable::kNoMove ? -1 : entry.move;
    if (entry.depth >= depth && !pvNode) {
      const int score = FromTable(entry.score, ply);
      if (entry.bound == Exact) return score;
      if (entry.bound == Lower && score >= beta) return score;
      if (entry.bound == Upper && score <= alpha) return score;
    }
  }

  MoveVector& moves = moveStack_[static_cast<std::size_t>(ply)];
  GenerateMoves(position, moves, *rules_);
  if (moves.empty()) return -kWinScore + ply;
  if (hashMove >= static_cast<int>(moves.size())) hashMove = -1;
  std::vector<int>& keys = keyStack_[static_cast<std::size_t>(ply)];
  OrderMoves(moves, ply, hashMove, keys);

  // A forced move costs no depth.
  const int nextDepth = moves.size() == 1 && options_.forcedMoveExtension ? depth : depth - 1;

  const int alphaStart = alpha;
  int best = -kInfinity;
  int bestIndex = 0;
  const std::size_t count = moves.size();
  std::vector<int>& order = orderStack_[static_cast<std::size_t>(ply)];
  order.resize(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  for (std::size_t n = 0; n < count; ++n) {
    // Selection sort: the best remaining key first; most cut-offs come early.
    std::size_t pick = n;
    for (std::size_t j = n + 1; j < count; ++j) {
      if (keys[static_cast<std::size_t>(order[j])] > keys[static_cast<std::size_t>(order[pick])]) pick = j;
    }
    std::swap(order[pick], order[n]);
    const std::size_t index = static_cast<std::size_t>(order[n]);
    const Move move = moves[index];
    // Late quiet moves are first looked at less deeply. The killers (and every move ordered above
    // them) are spared: a killer cut off a sibling line at this ply, so it is likely to cut off
    // here too, and a shallower look first would only put that cut-off off.
    int reduction = 0;
    if (options_.lateMoveReductions && depth >= 3 && n >= 3 && !capturing && !move.crowns &&
        keys[index] < kSecondKillerKey)
      reduction = n >= 8 ? 2 : 1;
    const int score = SearchMove(position, move, n == 0, nextDepth, reduction, alpha, beta, ply, extended);

    if (score > best) {
      best = score;
      bestIndex = static_cast<int>(index);
    }
    if (score > alpha) alpha = score;
    if (alpha >= beta) {
      if (!move.IsCapture()) {
        auto& killers = killers_[static_cast<std::size_t>(ply)];
        if (!SameMove(killers[0], move)) {
          killers[1] = killers[0];
          killers[0] = move;
        }
        history_[static_cast<std::size_t>(HistorySlot(move))]
                [static_cast<std::size_t>(HistoryTarget(move))] += depth * depth;
      }
      break;
    }
  }

  if (options_.transpositionTable) {
    table_.Store(entry, position.hash, best, ply, depth,
                 best >= beta ? Lower : (best > alphaStart ? Exact : Upper), bestIndex);
  }
  return best;
}

std::vector<Move> Searcher::PrincipalVariation(const Position& position, const Move& first) {
  std::vector<Move> pv{first};
  Position at = ApplyMove(position, first);
  std::vector<std::uint64_t> seen{position.hash};
  MoveVector moves;
  while (pv.size() < 40) {
    if (std::find(seen.begin(), seen.end(), at.hash) != seen.end()) break;
    seen.push_back(at.hash);
    const TranspositionTable::Entry& entry = table_.Slot(at.hash);
    if (entry.key != at.hash || entry.move == TranspositionTable::kNoMove) break;
    GenerateMoves(at, moves, *rules_);
    if (entry.move >= moves.size()) break;
    const Move move = moves[entry.move];
    pv.push_back(move);
    at = ApplyMove(at, move);
  }
  return pv;
}

SearchResult Searcher::Think(const Position& position, const SearchLimits& limits,
                             const std::vector<std::uint64_t>& earlier, const std::vector<Move>& allowed,
                             const SearchHooks& hooks) {
  DrawCounts counts;
  counts.earlier = &earlier;
  return ThinkFrom(position, limits, counts, allowed, hooks);
}

SearchResult Searcher::ThinkFrom(const Position& position, const SearchLimits& limits,
                                 const DrawCounts& counts, const std::vector<Move>& allowed,
                                 const SearchHooks& hooks) {
  const std::vector<std::uint64_t> none;
  const std::vector<std::uint64_t>& earlier = counts.earlier ? *counts.earlier : none;
  limits_ = limits;
  hooks_ = hooks;
  nodes_ = 0;
  nextPoll_ = kPollInterval;
  // The node clock counts from zero; the clock handed in is not read at all then.
  start_ = limits.nodesPerSecond > 0 ? 0.0 : clock_();
  lastPoll_ = 0.0;
  table_.NewSearch();
  for (auto& row : history_) {
    for (int& value : row) value /= 4;
  }

  SearchResult result;
  MoveVector rootMoves;
  GenerateMoves(position, rootMoves, *rules_);
  if (!allowed.empty()) {
    std::erase_if(rootMoves, [&](const Move& move) {
      return std::none_of(allowed.begin(), allowed.end(), [&](const Move& a) { return a == move; });
    });
  }
  if (rootMoves.empty()) return result;
  result.found = true;
  result.best = rootMoves.front();
  result.last.pv = {rootMoves.front()};

  path_ = earlier;
  // The game's earlier positions count for repetitions only back to the last irreversible move,
  // which the caller cannot tell apart here; they are taken as they come.
  reversibleFrom_ = 0;
  countStack_[0] = counts;
  countStack_[0].earlier = nullptr;  // the search path holds them

  std::vector<int> rootScores(rootMoves.size(), 0);
  const int maxDepth = limits.depth > 0 ? std::min(limits.depth, kMaxDepth) : kMaxDepth;
  int previousScore = 0;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    rootDepth_ = depth;
    try {
      int alpha = -kInfinity;
      const int beta = kInfinity;
      int bestScore = -kInfinity;
      std::size_t bestIndex = 0;
      for (std::size_t i = 0; i < rootMoves.size(); ++i) {
        // At the root every move is looked at to the full depth, and no killer or history is kept.
        const int score = SearchMove(position, rootMoves[i], i == 0, depth - 1, 0, alpha, beta, 0, false);
        rootScores[i] = score;
        if (score > bestScore) {
          bestScore = score;
          bestIndex = i;
        }
        if (score > alpha) alpha = score;
      }
      // The best move leads the next iteration.
      const Move best = rootMoves[bestIndex];
      rootMoves.erase(rootMoves.begin() + static_cast<std::ptrdiff_t>(bestIndex));
      rootMoves.insert(rootMoves.begin(), best);
      previousScore = bestScore;
      result.best = best;
      result.last.depth = depth;
      result.last.score = bestScore;
      result.last.nodes = nodes_;
      result.last.seconds = Elapsed();
      result.last.pv = PrincipalVariation(position, best);
      if (hooks.onIteration) hooks.onIteration(result.last);
    } catch (const Stopped&) {
      path_ = earlier;
      break;
    }
    if (rootMoves.size() == 1) break;
    if (hooks.shouldStop && hooks.shouldStop()) break;
    // A forced win or loss seen to its end needs no deeper look.
    if (std::abs(previousScore) > kWinThreshold && kWinScore - std::abs(previousScore) < depth) break;
    if (limits.nodes && nodes_ >= limits.nodes) break;
    // An iteration takes a few times as long as the one before: do not start one that cannot end.
    if (limits.seconds > 0 && Elapsed() > limits.seconds * 0.45) break;
  }
  result.last.nodes = nodes_;
  return result;
}

}  // namespace engine
