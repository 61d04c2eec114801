// Short versions of the long headless runs: many games at the keyboard, and random keys through the
// whole program. The long runs are tools/experiments/soak and tools/experiments/key_fuzz.
#include "tools/playtest/long_runs.h"

#include <gtest/gtest.h>

namespace {

std::string Listed(const std::vector<std::string>& failures) {
  std::string text;
  for (const auto& failure : failures) text += "\n  " + failure;
  return text;
}

TEST(Soak, GamesAgainstEveryOpponentKeepEveryRule) {
  // Thirty games: red is played in turn by the random player, "Rookie" and "Randomizer".
  const SoakReport report = RunSoak(30, 7, 500);
  EXPECT_EQ(report.failureCount, 0u) << Listed(report.failures);
  EXPECT_FALSE(report.programEnded);
  EXPECT_EQ(report.tally.games, 30u);
  EXPECT_EQ(report.tally.redWins + report.tally.blueWins + report.tally.stoppedAtLimit, 30u);
  EXPECT_GT(report.tally.redWins, 0u);  // "Rookie" beats a random player most of the time
  // The games went through the rules that matter, not only simple moves.
  EXPECT_GT(report.captures, 100u);
  EXPECT_GT(report.crownings, 0u);
  EXPECT_GT(report.putBacks, 0u);
}

// The same at the keyboard under every other rule set: each leg listed, the pieces taken marked,
// every other square showing its piece, games ending by a win, a draw or the limit.
TEST(Soak, GamesUnderEveryRuleSetKeepItsRules) {
  for (const engine::Rules* rules : engine::kAllRules) {
    if (rules == &engine::kVandreliskRules) continue;
    SCOPED_TRACE(rules->name);
    const SoakReport report = RunSoak(6, 3, 300, rules);
    EXPECT_EQ(report.failureCount, 0u) << Listed(report.failures);
    EXPECT_FALSE(report.programEnded);
    EXPECT_EQ(report.tally.games, 6u)
        << report.tally.redWins << " " << report.tally.blueWins << " " << report.tally.draws << " "
        << report.tally.stoppedAtLimit << " " << report.moves;
    EXPECT_EQ(report.tally.redWins + report.tally.blueWins + report.tally.draws + report.tally.stoppedAtLimit,
              6u);
    EXPECT_GT(report.captures, 10u);
  }
}

TEST(KeyFuzz, RandomKeysNeitherCrashNorBreakARule) {
  const FuzzReport report = RunKeyFuzz(30000, 11);
  EXPECT_EQ(report.failureCount, 0u) << Listed(report.failures);
  EXPECT_EQ(report.keys, 30000u);
  EXPECT_GT(report.programRuns, 1u) << "no \"Quit\" was reached, so no restart was tried";
  EXPECT_GT(report.moves, 0u);
}

TEST(MouseFuzz, RandomClicksAndKeysNeitherCrashNorBreakARule) {
  const FuzzReport report = RunMouseFuzz(30000, 5);
  EXPECT_EQ(report.failureCount, 0u) << Listed(report.failures);
  EXPECT_EQ(report.keys, 30000u);
  EXPECT_GT(report.programRuns, 1u) << "no \"Quit\" was reached, so no restart was tried";
  EXPECT_GT(report.moves, 0u);
}

}  // namespace
