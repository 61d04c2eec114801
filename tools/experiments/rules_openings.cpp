// Balanced openings for matches under one rule set: distinct lines of three moves from the start
// after which a search to the given depth scores the position within the margin for either side.
// Each line is printed in the rule set's notation, one line to an opening, ready for
// "position startpos moves ...".
//
//   rules_openings RULES [--count N] [--depth D] [--margin HUNDREDTHS] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/notation.h"
#include "engine/rules.h"
#include "engine/search.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rules_openings RULES [--count N] [--depth D] [--margin M] [--seed S]\n");
    return 2;
  }
  const engine::Rules* rules = engine::FindRules(argv[1]);
  if (!rules) {
    std::fprintf(stderr, "rules_openings: unknown rules '%s'\n", argv[1]);
    return 2;
  }
  int count = 100;
  int depth = 10;
  int margin = 30;
  unsigned seed = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (flag == "--count") count = value;
    if (flag == "--depth") depth = value;
    if (flag == "--margin") margin = value;
    if (flag == "--seed") seed = static_cast<unsigned>(value);
  }
  std::mt19937 random(seed);
  engine::Searcher searcher(18);
  searcher.SetRules(*rules);
  engine::SearchLimits limits;
  limits.seconds = 0;
  limits.depth = depth;
  std::set<std::string> seen;
  int tries = 0;
  while (static_cast<int>(seen.size()) < count && tries++ < 100 * count) {
    engine::Position position = engine::StartPosition();
    std::string line;
    engine::MoveVector moves;
    bool ended = false;
    for (int ply = 0; ply < 3; ++ply) {
      engine::GenerateMoves(position, moves, *rules);
      if (moves.empty()) {
        ended = true;
        break;
      }
      const engine::Move move = moves[random() % moves.size()];
      line += (line.empty() ? "" : " ") + engine::MoveText(move, *rules);
      position = engine::ApplyMove(position, move);
    }
    if (ended || seen.count(line)) continue;
    searcher.Clear();
    const int score = searcher.Think(position, limits, {}).last.score;
    if (score < -margin || score > margin) continue;
    seen.insert(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  return 0;
}
