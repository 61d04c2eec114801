// PollKey and the key texts, the clock, the random numbers, the number helpers, idle steps and
// the end of the program.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/test_game.h"

namespace {

struct KeyCase {
  const char* name;
  const std::string& key;
  std::string text;  // what the game reads for that key
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTextTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTextTest, PollKeyHandsOutTheKeyText) {
  TestGame t;
  EXPECT_EQ(GetParam().key, GetParam().text);
  t.display.AddKeyAtPoll(1, GetParam().key);
  EXPECT_EQ(t.screen.PollKey(), GetParam().text);
  EXPECT_EQ(t.screen.PollKey(), "");
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(Keys, KeyTextTest,
                         ::testing::Values(KeyCase{"Up", kKeyUp, "\0H"s}, KeyCase{"Down", kKeyDown, "\0P"s},
                                           KeyCase{"Left", kKeyLeft, "\0K"s},
                                           KeyCase{"Right", kKeyRight, "\0M"s},
                                           KeyCase{"Home", kKeyHome, "\0G"s},
                                           KeyCase{"PgUp", kKeyPgUp, "\0I"s}, KeyCase{"End", kKeyEnd, "\0O"s},
                                           KeyCase{"PgDn", kKeyPgDn, "\0Q"s},
                                           KeyCase{"Enter", kKeyEnter, std::string(1, 13)},
                                           KeyCase{"Esc", kKeyEsc, std::string(1, 27)},
                                           KeyCase{"Space", kKeySpace, std::string(1, 32)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PollKey, IsEmptyWhenNothingWaitsAndHandsOutPressesOldestFirst) {
  TestGame t;
  EXPECT_EQ(t.screen.PollKey(), "");
  t.display.AddKeys({"a", kKeyUp, "b"}, 1);
  t.display.AddKeyAtPoll(t.display.Polls() + 1, "c");  // two presses waiting at the same poll
  EXPECT_EQ(t.screen.PollKey(), "a");
  EXPECT_EQ(t.screen.PollKey(), "c");
  EXPECT_EQ(t.screen.PollKey(), kKeyUp);
  EXPECT_EQ(t.screen.PollKey(), "b");
  EXPECT_EQ(t.screen.PollKey(), "");
}

TEST(PollKey, AFullQueueDropsTheNewestPresses) {
  TestGame t;
  for (int i = 0; i < 70; ++i) t.display.AddKeyAtPoll(1, std::string(1, static_cast<char>('0' + i)));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(t.screen.PollKey(), std::string(1, static_cast<char>('0' + i)));
  EXPECT_EQ(t.screen.PollKey(), "");
}

TEST(ClockSeconds, ReadsSecondsSinceMidnightWithAFraction) {
  TestGame t;
  t.display.SetClock(45296.25);  // 12:34:56.25
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 45296.25f);
}

TEST(ClockSeconds, GoesDownAcrossMidnight) {
  TestGame t;
  t.display.SetClock(86399.75);
  const float before = t.screen.ClockSeconds();
  t.display.AdvanceClock(0.5);
  const float after = t.screen.ClockSeconds();
  EXPECT_FLOAT_EQ(before, 86399.75f);
  EXPECT_FLOAT_EQ(after, 0.25f);
  EXPECT_LT(after - before, 0);
}

TEST(RandomUnit, StaysInZeroToOneAndSpreadsEvenly) {
  TestGame t;
  t.screen.SeedRandom(36000.5);
  std::array<int, 10> buckets{};
  constexpr int kDraws = 100000;
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float r = t.screen.RandomUnit();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    sum += r;
    ++buckets[static_cast<std::size_t>(Floor(r * 10))];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, 500);
}

TEST(RandomUnit, FloorOfTwiceAValueIsZeroOrOne) {
  TestGame t;
  t.screen.SeedRandom(12.75);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Floor(t.screen.RandomUnit() * 2));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

std::vector<float> Draws(ScreenServices& screen, int n) {
  std::vector<float> values;
  for (int i = 0; i < n; ++i) values.push_back(screen.RandomUnit());
  return values;
}

TEST(SeedRandom, RestartsTheSequenceFromTheSeed) {
  TestGame a, b;
  // Before any seed the sequence starts from a fixed state.
  EXPECT_EQ(Draws(a.screen, 5), Draws(b.screen, 5));
  a.screen.SeedRandom(36000.125);
  const auto first = Draws(a.screen, 5);
  a.screen.SeedRandom(36000.125);
  EXPECT_EQ(Draws(a.screen, 5), first);
  // Clock readings a fraction apart give different games.
  a.screen.SeedRandom(36000.25);
  EXPECT_NE(Draws(a.screen, 5), first);
}

struct RoundCase {
  double x;
  int nearest;
  int floor;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.x; }

class NumberTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(NumberTest, RoundToIntTakesHalvesToEvenAndFloorGoesDown) {
  EXPECT_EQ(RoundToInt(GetParam().x), GetParam().nearest) << GetParam().x;
  EXPECT_EQ(Floor(GetParam().x), GetParam().floor) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTest,
    ::testing::Values(RoundCase{2.5, 2, 2}, RoundCase{3.5, 4, 3}, RoundCase{-2.5, -2, -3},
                      RoundCase{0.5, 0, 0}, RoundCase{1.5, 2, 1}, RoundCase{-1.5, -2, -2},
                      RoundCase{2.4999, 2, 2}, RoundCase{2.5001, 3, 2}, RoundCase{-0.4, 0, -1},
                      RoundCase{-3.0, -3, -3}, RoundCase{319.5, 320, 319}, RoundCase{239.5, 240, 239},
                      RoundCase{-7.5, -8, -8}, RoundCase{1000000000.5, 1000000000, 1000000000},
                      RoundCase{-2147483646.5, -2147483646, -2147483647}));

TEST(Power, FormsTheColourValueFactors) {
  EXPECT_EQ(Power(256, 2), 65536.0);
  EXPECT_EQ(Power(256, 1), 256.0);
  EXPECT_EQ(Power(256, 0), 1.0);
}

TEST(IdleSteps, SpendsTwentyMicrosecondsPerStep) {
  TestGame t;
  t.screen.IdleSteps(3000);
  EXPECT_NEAR(t.display.IdleSeconds(), 0.06, 1e-9);
  t.screen.IdleSteps(1);
  EXPECT_NEAR(t.display.IdleSeconds(), 0.06 + 20e-6, 1e-9);
}

TEST(IdleSteps, SpendsNothingBelowOneStep) {
  TestGame t;
  t.screen.IdleSteps(0);
  t.screen.IdleSteps(-10);
  EXPECT_EQ(t.display.IdleSeconds(), 0.0);
}

TEST(EndProgram, ClosesTheDisplayAndUnwinds) {
  TestGame t;
  EXPECT_THROW(t.screen.EndProgram(), ProgramEnded);
  EXPECT_TRUE(t.display.Closed());
}

}  // namespace
