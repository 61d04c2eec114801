// PollKey and the key texts, the clock, the random numbers, the number helpers, idle steps and
// the end of the program.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/test_game.h"

namespace {

// Tests that need the services build their own TestGame, script keys or time through t.display and
// read the result back through t.screen. Presses are tied to poll counts, so a script is laid down
// before the polls that should receive it. Key texts, held keys and rounding run from tables: a
// case struct holds input and expected output, and one test body serves every row. The remaining
// tests work directly on the clock, the random sequence, powers, idle time and the end of a run.
struct KeyCase {
  const char* name;
  // A reference, so it must be bound to a string that outlives the table. Copies of the case refer
  // to the same string, and one made from a literal would be left dangling.
  const std::string& key;
  std::string text;  // what the game reads for that key
};

// gtest finds this by argument lookup and shows the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTextTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTextTest, PollKeyHandsOutTheKeyText) {
  TestGame t;
  // Pins the constant itself first, so the poll below cannot pass merely because the same wrong
  // text went in and came out.
  EXPECT_EQ(GetParam().key, GetParam().text);
  t.display.AddKeyAtPoll(1, GetParam().key);
  EXPECT_EQ(t.screen.PollKey(), GetParam().text);
  // A two-character text arrives whole in one poll; its second character is not left over for the
  // next.
  EXPECT_EQ(t.screen.PollKey(), "");
}

using namespace std::string_literals;

// The s suffix keeps the zero byte at the front of the arrow and paging keys. A plain "\0H" would
// convert to an empty string, as the conversion stops at the first zero.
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
  // One poll is made already, so "a", Up and "b" are due at polls 2, 3 and 4, and "c" joins "a" at
  // 2. Poll 2 returns "a" while "c" waits; Up then arrives behind "c", and "b" behind Up.
  t.display.AddKeyAtPoll(t.display.Polls() + 1, "c");  // two presses waiting at the same poll
  EXPECT_EQ(t.screen.PollKey(), "a");
  EXPECT_EQ(t.screen.PollKey(), "c");
  EXPECT_EQ(t.screen.PollKey(), kKeyUp);
  EXPECT_EQ(t.screen.PollKey(), "b");
  EXPECT_EQ(t.screen.PollKey(), "");
}

TEST(PollKey, AFullQueueDropsTheNewestPresses) {
  TestGame t;
  // Every press has its own character, so the loop below shows which were lost: the first 64
  // survive and the last six, 'p' to 'u', are gone.
  for (int i = 0; i < 70; ++i) t.display.AddKeyAtPoll(1, std::string(1, static_cast<char>('0' + i)));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(t.screen.PollKey(), std::string(1, static_cast<char>('0' + i)));
  EXPECT_EQ(t.screen.PollKey(), "");
}

struct ScriptedPress {
  std::uint64_t poll;
  std::string key;
  KeyPress press;
};

struct RepeatCase {
  const char* name;
  std::vector<ScriptedPress> script;
  std::vector<std::string> polls;  // what each poll returns
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class HeldKeyTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(HeldKeyTest, RepeatsNeverPileUpAndPlainPressesAreAllKept) {
  TestGame t;
  for (const auto& p : GetParam().script) t.display.AddKeyAtPoll(p.poll, p.key, p.press);
  std::vector<std::string> got;
  // The expected list sets the number of polls, so a case has to end in "" to show that nothing is
  // left waiting.
  for (std::size_t i = 0; i < GetParam().polls.size(); ++i) got.push_back(t.screen.PollKey());
  EXPECT_EQ(got, GetParam().polls);
}

constexpr KeyPress kPlain = KeyPress::Plain;
constexpr KeyPress kRepeat = KeyPress::Repeat;

// The plain press does not block the repeat behind it; only a repeat still waiting turns away
// later ones.
std::vector<ScriptedPress> Burst(std::uint64_t poll, const std::string& key, int repeats) {
  std::vector<ScriptedPress> script{{poll, key, kPlain}};
  for (int i = 0; i < repeats; ++i) script.push_back({poll, key, kRepeat});
  return script;
}

// Two repeats arrive for every poll, as a desktop's 30 a second do for a key loop of 14 a second.
std::vector<ScriptedPress> TwoRepeatsPerPoll(const std::string& key, int polls) {
  std::vector<ScriptedPress> script;
  // Polls count from 1. At each one the first repeat enters an empty queue and the second is
  // dropped, so 4 polls take 8 repeats and return 4 keys.
  for (int p = 1; p <= polls; ++p) {
    script.push_back({static_cast<std::uint64_t>(p), key, kRepeat});
    script.push_back({static_cast<std::uint64_t>(p), key, kRepeat});
  }
  return script;
}

// In the third case the last repeat is dropped although other presses lie between: the repeat at
// the front has not been read yet.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    ::testing::Values(
        // The press and one repeat are read; the other 29 repeats of the burst are gone.
        RepeatCase{"ABurstLeavesOneRepeatWaiting", Burst(1, kKeyRight, 30), {kKeyRight, kKeyRight, ""}},
        // Read one per poll, the key stops with the poll after the last repeat.
        RepeatCase{"AHeldKeyMovesOncePerPoll",
                   TwoRepeatsPerPoll(kKeyDown, 4),
                   {kKeyDown, kKeyDown, kKeyDown, kKeyDown, ""}},
        RepeatCase{"PlainPressesOfTheSameKeyAreAllKeptInOrder",
                   {{1, kKeyRight, kRepeat},
                    {1, kKeyRight, kPlain},
                    {1, "a", kPlain},
                    {1, kKeyRight, kPlain},
                    {1, kKeyRight, kRepeat}},
                   {kKeyRight, kKeyRight, "a", kKeyRight, ""}},
        // Only repeats of the same key make way for each other.
        RepeatCase{
            "RepeatsOfOtherKeysAreKept",
            {{1, kKeyRight, kRepeat}, {1, kKeyUp, kRepeat}, {1, kKeyRight, kRepeat}, {1, kKeyUp, kRepeat}},
            {kKeyRight, kKeyUp, ""}},
        // Once the waiting repeat has been read, the next one is taken again.
        RepeatCase{"ARepeatIsTakenOnceTheLastOneWasRead",
                   {{1, "x", kRepeat}, {2, "x", kRepeat}, {2, "x", kRepeat}},
                   {"x", "x", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockSeconds, ReadsSecondsSinceMidnightWithAFraction) {
  TestGame t;
  t.display.SetClock(45296.25);  // 12:34:56.25
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 45296.25f);
}

// A day has 86400 seconds, so 86399.75 + 0.5 wraps to 0.25. Code that subtracts two readings gets
// -86399.5 here, not 0.5.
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
    // An assertion that stops the test, because a value of 1.0 would give index 10, past the end
    // of the ten buckets.
    ASSERT_LT(r, 1.0f);
    sum += r;
    ++buckets[static_cast<std::size_t>(Floor(r * 10))];
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
  // About 10000 draws are expected per bucket with a standard deviation near 95, so 500 leaves
  // wide room for chance. The fixed seed keeps the outcome the same on each run.
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, 500);
}

// A draw of exactly 1.0 would put a 2 in the set.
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
  // Five numbers have been drawn since the first seeding, so this passes only if seeding discards
  // the state reached so far.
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

// Adding a half and cutting off would turn 2.5 into 3; half to even gives 2, and 3.5 gives 4.
// Floor goes towards minus infinity, so -0.4 becomes -1 where a cast to int gives 0.
TEST_P(NumberTest, RoundToIntTakesHalvesToEvenAndFloorGoesDown) {
  EXPECT_EQ(RoundToInt(GetParam().x), GetParam().nearest) << GetParam().x;
  EXPECT_EQ(Floor(GetParam().x), GetParam().floor) << GetParam().x;
}

// The large rows need double precision: a float near 1000000000 cannot hold the half. The last
// row's floor is one above the smallest 32-bit int.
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

// IdleSeconds accumulates, so the second check includes the first 3000 steps. The tolerance is far
// below 20 microseconds, so one lost step would show.
TEST(IdleSteps, SpendsTwentyMicrosecondsPerStep) {
  TestGame t;
  t.screen.IdleSteps(3000);
  EXPECT_NEAR(t.display.IdleSeconds(), 0.06, 1e-9);
  t.screen.IdleSteps(1);
  EXPECT_NEAR(t.display.IdleSeconds(), 0.06 + 20e-6, 1e-9);
}

// A negative count must not take idle time back.
TEST(IdleSteps, SpendsNothingBelowOneStep) {
  TestGame t;
  t.screen.IdleSteps(0);
  t.screen.IdleSteps(-10);
  EXPECT_EQ(t.display.IdleSeconds(), 0.0);
}

// The display is already closed when the exception reaches the caller.
TEST(EndProgram, ClosesTheDisplayAndUnwinds) {
  TestGame t;
  EXPECT_THROW(t.screen.EndProgram(), ProgramEnded);
  EXPECT_TRUE(t.display.Closed());
}

}  // namespace
