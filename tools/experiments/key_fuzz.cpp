// The long key fuzz: random key texts, every key the game reads and many it does not, through the
// whole program headless; the program is started again after each "Quit". Every move is checked.
// With "mouse", half of the inputs are random mouse events.
//
//   key_fuzz [keys = 1000000] [seed = 1] [mouse]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/playtest/long_runs.h"

int main(int argc, char** argv) {
  const std::uint64_t keys = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);

  const auto start = std::chrono::steady_clock::now();
  const bool mouse = argc > 3 && std::string(argv[3]) == "mouse";
  const FuzzReport report = mouse ? RunMouseFuzz(keys, seed) : RunKeyFuzz(keys, seed);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("%s %llu in %llu runs of the program, moves %llu (captures %llu), %.1f s\n",
              mouse ? "keys and mouse events" : "keys", static_cast<unsigned long long>(report.keys),
              static_cast<unsigned long long>(report.programRuns),
              static_cast<unsigned long long>(report.moves), static_cast<unsigned long long>(report.captures),
              seconds);
  std::printf("broken rules %llu\n", static_cast<unsigned long long>(report.failureCount));
  for (const auto& failure : report.failures) std::printf("  %s\n", failure.c_str());
  return report.failureCount == 0 && report.keys == keys ? 0 : 1;
}
