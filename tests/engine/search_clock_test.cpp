// The search's time limit on a clock the test moves: every reading of the clock moves it on by a
// fixed step, so the time a search takes is exactly its number of readings times the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/notation.h"
#include "engine/search.h"
#include "tests/engine/search_support.h"

namespace {

using engine::Position;

struct SteppedClock {
  explicit SteppedClock(double stepSeconds) : step(stepSeconds) {}
  double step;
  double now = 1000.0;
  int readings = 0;
  double firstReading = 0.0;
  double Read() {
    now += step;
    if (readings++ == 0) firstReading = now;
    return now;
  }
  // Seconds from the search's first reading to its last: when it answered, on this clock.
  double Spent() const { return now - firstReading; }
};

engine::Searcher SearcherOn(const std::shared_ptr<SteppedClock>& clock) {
  return engine::Searcher(16, [clock] { return clock->Read(); });
}

bool IsMoveOf(const Position& position, const engine::Move& move) {
  engine::MoveVector moves;
  engine::GenerateMoves(position, moves);
  return std::find(moves.begin(), moves.end(), move) != moves.end();
}

const char* const kMiddleGame = "W:W18,19,21,23,24,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,13,15";

TEST(SearchClock, TheFirstIterationAlwaysFinishes) {
  // Ten seconds pass at every reading against a limit of one: there is still a whole move.
  // The crowded board's first iteration alone visits thousands of positions, many polls' worth.
  for (const char* fen :
       {"B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", kMiddleGame,
        "B:W8,K11,12,K13,15,K16,17,K20,K25,K27,K28,K29:B1,4,K7,9,10,K19,K21,K22,23,24,K26,K31"}) {
    SCOPED_TRACE(fen);
    const Position position = engine_test::Fen(fen);
    const auto clock = std::make_shared<SteppedClock>(10.0);
    engine::Searcher searcher = SearcherOn(clock);
    engine::SearchLimits limits;
    limits.seconds = 1.0;
    const engine::SearchResult result = searcher.Think(position, limits);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.last.depth, 1);
    EXPECT_TRUE(IsMoveOf(position, result.best));
    ASSERT_FALSE(result.last.pv.empty());
    EXPECT_EQ(result.last.pv.front(), result.best);
  }
}

struct ClockCase {
  const char* what;
  double step;   // seconds a reading moves the clock on
  double limit;  // the search's limit in seconds
};

TEST(SearchClock, NeverAnswersLaterThanItsLimit) {
  const std::vector<ClockCase> cases = {
      {"polls far closer together than the limit", 0.0005, 0.2},
      {"polls a third of the limit apart", 0.07, 0.2},
      // Polls further apart than the margin kept before the limit (10 ms at most, a fiftieth of a
      // short limit): only looking one poll ahead keeps the limit.
      {"polls 17 ms apart against a second", 0.017, 1.0},
      {"polls 0.3 ms apart against 5 ms", 0.0003, 0.005},
      // As a node clock counts at a slow rate: the iteration begun before half the limit is still
      // running when it comes.
      {"polls 20 ms apart against a minute", 0.02, 60.015},
      {"a long limit", 0.01, 3.0},
  };
  for (const char* fen : {kMiddleGame, "B:WK32,K28:BK1,K2,K3"}) {
    for (const ClockCase& c : cases) {
      SCOPED_TRACE(std::string(fen) + ": " + c.what);
      const Position position = engine_test::Fen(fen);
      const auto clock = std::make_shared<SteppedClock>(c.step);
      engine::Searcher searcher = SearcherOn(clock);
      engine::SearchLimits limits;
      limits.seconds = c.limit;
      const engine::SearchResult result = searcher.Think(position, limits);
      ASSERT_TRUE(result.found);
      EXPECT_TRUE(IsMoveOf(position, result.best));
      EXPECT_LE(clock->Spent(), c.limit) << "after " << clock->readings << " readings";
      // The limit, not anything else, ended the search: it did not give up before half of it.
      EXPECT_GT(clock->Spent(), c.limit * 0.45);
      EXPECT_LT(result.last.depth, engine::kMaxDepth);
    }
  }
}

TEST(SearchClock, ALimitBelowOnePollOfPositionsEndsAfterTheFirstIteration) {
  // Less time than one poll's worth of positions takes: the first iteration (too small to reach a
  // poll) finishes, and no second one starts.
  const Position position = engine_test::Fen(kMiddleGame);
  const auto clock = std::make_shared<SteppedClock>(0.0001);
  engine::Searcher searcher = SearcherOn(clock);
  engine::SearchLimits limits;
  limits.seconds = 0.00015;
  const engine::SearchResult result = searcher.Think(position, limits);
  ASSERT_TRUE(result.found);
  EXPECT_EQ(result.last.depth, 1);
  EXPECT_LE(clock->readings, 3);
}

TEST(SearchClock, TheNodeClockIsUsedOnlyWhenAsked) {
  const Position position = engine_test::Fen(kMiddleGame);
  engine::SearchLimits limits;
  limits.seconds = 0.05;
  limits.nodesPerSecond = 200000;  // 10000 nodes of time
  std::vector<engine::SearchResult> results;
  for (int run = 0; run < 2; ++run) {
    const auto clock = std::make_shared<SteppedClock>(1.0);
    engine::Searcher searcher = SearcherOn(clock);
    results.push_back(searcher.Think(position, limits));
    EXPECT_EQ(clock->readings, 0);
  }
  // Counted in nodes, the search repeats exactly and stops near its count.
  EXPECT_EQ(results[0].best, results[1].best);
  EXPECT_EQ(results[0].last.nodes, results[1].last.nodes);
  EXPECT_LE(results[0].last.nodes, 10000u);
  EXPECT_GT(results[0].last.nodes, 5000u);
  EXPECT_NEAR(results[0].last.seconds, static_cast<double>(results[0].last.nodes) / 200000, 1e-9);

  // Without it, the clock handed in is what counts.
  const auto clock = std::make_shared<SteppedClock>(0.001);
  engine::Searcher searcher = SearcherOn(clock);
  limits.nodesPerSecond = 0;
  const engine::SearchResult timed = searcher.Think(position, limits);
  EXPECT_GT(clock->readings, 0);
  EXPECT_LE(clock->Spent(), 0.05);
  EXPECT_GE(timed.last.seconds, 0.001);
}

}  // namespace
