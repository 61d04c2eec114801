// Matches between two searching players under one rule set, on the engine alone: each a number of
// nodes or a depth a move and weights of the judgement. Every opening (three random moves from the
// start) is played twice, each player having each colour once; games are drawn by the rule set's
// own draw rules or at the ply cap. Fixed nodes or depths make every run the same.
//
//   rules_match RULES A B [--openings N] [--threads T] [--seed S] [--ply-cap P]
//   A, B: nodes:N[:term=value,...] | depth:D[:term=value,...], a term a weight of EvalWeights, or
//   counts=0 for a player whose search is not told the game's draw counts (it counts from where
//   it stands)
//   e.g. rules_match Russian nodes:100000:king=300 nodes:100000
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/draws.h"
#include "engine/rules.h"
#include "engine/search.h"

namespace {

struct Player {
  std::string text;
  engine::SearchLimits limits;
  std::map<std::string, int> terms;
  bool toldCounts = true;
};

int* Term(engine::EvalWeights& w, const std::string& name) {
  const std::map<std::string, int*> terms = {
      {"man", &w.man},
      {"king", &w.king},
      {"tradeWhenAhead", &w.tradeWhenAhead},
      {"backRank", &w.backRank},
      {"bridge", &w.bridge},
      {"centreMan", &w.centreMan},
      {"centreKing", &w.centreKing},
      {"advance", &w.advance},
      {"tempo", &w.tempo},
      {"runaway", &w.runaway},
      {"mobility", &w.mobility},
      {"kingChase", &w.kingChase},
      {"doubleCorner", &w.doubleCorner},
  };
  const auto found = terms.find(name);
  return found == terms.end() ? nullptr : found->second;
}

Player ParsePlayer(const std::string& text) {
  Player player;
  player.text = text;
  player.limits.seconds = 0;
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(':', at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (parts.size() < 2 || (parts[0] != "nodes" && parts[0] != "depth")) {
    std::fprintf(stderr, "rules_match: a player is nodes:N or depth:D, not '%s'\n", text.c_str());
    std::exit(2);
  }
  if (parts[0] == "nodes") player.limits.nodes = std::strtoull(parts[1].c_str(), nullptr, 10);
  if (parts[0] == "depth") player.limits.depth = std::atoi(parts[1].c_str());
  for (std::size_t i = 2; i < parts.size(); ++i) {
    const std::size_t eq = parts[i].find('=');
    if (parts[i] == "counts=0") {
      player.toldCounts = false;
      continue;
    }
    engine::EvalWeights probe;
    if (eq == std::string::npos || !Term(probe, parts[i].substr(0, eq))) {
      std::fprintf(stderr, "rules_match: unknown term '%s'\n", parts[i].c_str());
      std::exit(2);
    }
    player.terms[parts[i].substr(0, eq)] = std::atoi(parts[i].c_str() + eq + 1);
  }
  return player;
}

// +1 when the first side (blue) wins, -1 when it loses, 0 for a draw.
int PlayGame(const engine::Rules& rules, const Player& blue, const Player& red,
             const std::vector<int>& opening, int plyCap) {
  engine::Searcher searchers[2] = {engine::Searcher(18), engine::Searcher(18)};
  const Player* players[2] = {&blue, &red};
  for (int s = 0; s < 2; ++s) {
    searchers[s].SetRules(rules);
    for (const auto& [name, value] : players[s]->terms) *Term(searchers[s].Weights(), name) = value;
  }
  engine::Position position = engine::StartPosition();
  std::vector<std::uint64_t> earlier;
  engine::DrawCounts counts;
  counts.earlier = &earlier;
  engine::MoveVector moves;
  for (int ply = 0; ply < plyCap; ++ply) {
    if (engine::DrawnBy(position, counts, rules) != engine::DrawReason::None) return 0;
    engine::GenerateMoves(position, moves, rules);
    if (moves.empty()) return position.side == engine::Blue ? -1 : 1;
    engine::Move move;
    if (ply < static_cast<int>(opening.size())) {
      move = moves[static_cast<std::size_t>(opening[static_cast<std::size_t>(ply)]) % moves.size()];
    } else {
      const int s = position.side == engine::Blue ? 0 : 1;
      move = players[s]->toldCounts ? searchers[s].ThinkFrom(position, players[s]->limits, counts).best
                                    : searchers[s].Think(position, players[s]->limits, earlier).best;
    }
    // A man move or a capture begins the positions that can come again, and the counts of
    // reversible moves: the position it left is not one of them.
    if (engine::IsReversible(position, move)) {
      earlier.push_back(position.hash);
    } else {
      earlier.clear();
    }
    const engine::Position before = position;
    position = engine::ApplyMove(position, move);
    engine::CountMove(before, move, position, counts);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: rules_match RULES A B [--openings N] [--threads T] [--seed S] [--ply-cap P]\n");
    return 2;
  }
  const engine::Rules* rules = engine::FindRules(argv[1]);
  if (!rules) {
    std::fprintf(stderr, "rules_match: unknown rules '%s'\n", argv[1]);
    return 2;
  }
  const Player a = ParsePlayer(argv[2]);
  const Player b = ParsePlayer(argv[3]);
  int openings = 50;
  int threads = 4;
  int plyCap = 300;
  unsigned seed = 1;
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (flag == "--openings") openings = value;
    if (flag == "--threads") threads = std::min(value, 6);
    if (flag == "--ply-cap") plyCap = value;
    if (flag == "--seed") seed = static_cast<unsigned>(value);
  }
  std::mt19937 random(seed);
  std::vector<std::vector<int>> lines;
  for (int i = 0; i < openings; ++i)
    lines.push_back(
        {static_cast<int>(random() % 7), static_cast<int>(random() % 7), static_cast<int>(random() % 8)});
  std::atomic<int> next{0};
  std::mutex lock;
  int wins = 0;
  int losses = 0;
  int draws = 0;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (int i = next++; i < openings; i = next++) {
        const int first = PlayGame(*rules, a, b, lines[static_cast<std::size_t>(i)], plyCap);
        const int second = -PlayGame(*rules, b, a, lines[static_cast<std::size_t>(i)], plyCap);
        std::lock_guard<std::mutex> hold(lock);
        for (const int r : {first, second}) (r > 0 ? wins : r < 0 ? losses : draws)++;
      }
    });
  }
  for (auto& thread : pool) thread.join();
  const int games = wins + losses + draws;
  std::printf("%s: %s against %s: %d games, %d won, %d lost, %d drawn: %.1f %%\n", argv[1], a.text.c_str(),
              b.text.c_str(), games, wins, losses, draws, 100.0 * (wins + 0.5 * draws) / games);
  return 0;
}
