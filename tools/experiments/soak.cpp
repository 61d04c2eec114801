// The long soak: many games in one headless run of the whole program, blue played at the keyboard by
// a random player, red in turn by the same player, "Rookie" and "Randomizer"; every move checked.
//
//   soak [games = 10000] [seed = 1] [ply limit = 500]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tools/playtest/long_runs.h"

int main(int argc, char** argv) {
  const std::uint64_t games = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  const int plyLimit = argc > 3 ? std::atoi(argv[3]) : 500;

  const auto start = std::chrono::steady_clock::now();
  const SoakReport report = RunSoak(games, seed, plyLimit);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const PlayerTally& t = report.tally;
  std::printf("games %llu: red won %llu, blue won %llu, stopped at %d moves %llu\n",
              static_cast<unsigned long long>(t.games), static_cast<unsigned long long>(t.redWins),
              static_cast<unsigned long long>(t.blueWins), plyLimit,
              static_cast<unsigned long long>(t.stoppedAtLimit));
  std::printf("moves %llu (captures %llu, crownings %llu, put-backs %llu), keys %llu, %.1f s\n",
              static_cast<unsigned long long>(report.moves), static_cast<unsigned long long>(report.captures),
              static_cast<unsigned long long>(report.crownings),
              static_cast<unsigned long long>(report.putBacks), static_cast<unsigned long long>(t.keys),
              seconds);
  std::printf("broken rules %llu\n", static_cast<unsigned long long>(report.failureCount));
  for (const auto& failure : report.failures) std::printf("  %s\n", failure.c_str());
  if (report.programEnded) std::printf("the program ended by itself\n");
  return report.failureCount == 0 && !report.programEnded && t.games == games ? 0 : 1;
}
