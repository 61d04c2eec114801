// The display the tests run on: scripted keys by poll count, the end of a run once the script is
// used up, and the virtual clock.
#include <gtest/gtest.h>

#include "tests/support/test_game.h"

namespace {

// What each poll returned, one entry per poll.
std::vector<std::string> Poll(ScreenServices& screen, int polls) {
  std::vector<std::string> keys;
  for (int i = 0; i < polls; ++i) keys.push_back(screen.PollKey());
  return keys;
}

TEST(HeadlessDisplay, DeliversAKeyAtItsPollCount) {
  TestGame t;
  t.display.AddKeyAtPoll(5, "x");
  t.display.AddKeyAtPoll(2, "y");  // added out of order, delivered in poll order
  EXPECT_EQ(Poll(t.screen, 6), (std::vector<std::string>{"", "y", "", "", "x", ""}));
  EXPECT_EQ(t.display.Polls(), 6u);
}

TEST(HeadlessDisplay, AddKeysSpacesThemAfterThePollsMadeSoFar) {
  TestGame t;
  Poll(t.screen, 3);
  t.display.AddKeys({"a", "b"}, 2);
  EXPECT_EQ(Poll(t.screen, 5), (std::vector<std::string>{"", "a", "", "b", ""}));
  t.display.AddKeys({"c"});  // after the last scripted key
  EXPECT_EQ(Poll(t.screen, 2), (std::vector<std::string>{"c", ""}));
}

TEST(HeadlessDisplay, EndsTheRunAfterTheQuietPollsThatFollowTheScript) {
  TestGame t;
  t.display.SetQuietPollLimit(5);
  t.display.AddKeyAtPoll(3, kKeyEsc);
  // The polls before the key are not quiet: the script is not used up yet.
  EXPECT_EQ(Poll(t.screen, 3), (std::vector<std::string>{"", "", kKeyEsc}));
  EXPECT_TRUE(t.display.ScriptUsedUp());
  EXPECT_EQ(Poll(t.screen, 5), std::vector<std::string>(5, ""));
  EXPECT_THROW(t.screen.PollKey(), ScriptEnded);
}

TEST(HeadlessDisplay, AKeyStillWaitingKeepsTheRunGoing) {
  TestGame t;
  t.display.SetQuietPollLimit(2);
  for (int i = 0; i < 4; ++i) t.display.AddKeyAtPoll(1, "k");
  EXPECT_EQ(Poll(t.screen, 6), (std::vector<std::string>{"k", "k", "k", "k", "", ""}));
  EXPECT_THROW(t.screen.PollKey(), ScriptEnded);
}

TEST(HeadlessDisplay, AKeySourceSpeaksOnceTheScriptIsUsedUp) {
  TestGame t;
  t.display.SetQuietPollLimit(2);
  int asked = 0;
  t.display.SetKeySource([&]() -> std::string { return ++asked <= 2 ? "s" + std::to_string(asked) : ""; });
  t.display.AddKeyAtPoll(2, "x");
  EXPECT_EQ(Poll(t.screen, 5), (std::vector<std::string>{"", "x", "s1", "s2", ""}));
  EXPECT_EQ(asked, 3);
  // A source with nothing more to say ends the run like a used-up script.
  EXPECT_EQ(t.screen.PollKey(), "");
  EXPECT_THROW(t.screen.PollKey(), ScriptEnded);
}

TEST(HeadlessDisplay, DefaultQuietLimitIsTwentyThousandPolls) {
  TestGame t;
  Poll(t.screen, 20000);
  EXPECT_THROW(t.screen.PollKey(), ScriptEnded);
}

TEST(HeadlessDisplay, ALimitOfZeroNeverEndsTheRun) {
  TestGame t;
  t.display.SetQuietPollLimit(0);
  EXPECT_NO_THROW(Poll(t.screen, 30000));
}

TEST(HeadlessDisplay, VirtualClockStartsAtTenAndMovesOnlyWhenTold) {
  TestGame t;
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 36000.0f);
  t.screen.FillBox(0, 0, 639, 479, 3);
  Poll(t.screen, 10);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 36000.0f);  // drawing and polling take no time
  t.screen.IdleSteps(50000);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 36001.0f);
  t.display.AdvanceClock(2.5);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 36003.5f);
}

TEST(HeadlessDisplay, ASlowMachineSpendsTimeOnEveryReading) {
  TestGame t;
  t.display.SetClock(100);
  t.display.SetClockStepPerReading(0.25);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 100.25f);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 100.5f);
}

TEST(HeadlessDisplay, ScriptedClockReadingsComeFirstThenTheRunningClock) {
  TestGame t;
  t.display.ScriptClockReadings({500.0, 504.5});
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 500.0f);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 504.5f);
  t.display.AdvanceClock(1);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 505.5f);  // the clock went on from the last reading
}

TEST(HeadlessDisplay, ScriptedReadingsAreTheGamesOnly) {
  TestGame t;
  t.display.ScriptClockReadings({700.0, 900.0});
  // Presenting and pacing read the plain clock and do not use up the script.
  t.screen.FillBox(0, 0, 10, 10, 1);
  t.screen.IdleSteps(500);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 700.0f);
  EXPECT_FLOAT_EQ(t.screen.ClockSeconds(), 900.0f);
}

TEST(HeadlessDisplay, RecordsEachPresentWithItsTime) {
  TestGame t;
  const std::uint64_t before = t.display.Shows();
  t.display.AdvanceClock(1);
  t.screen.FillBox(0, 0, 10, 10, 1);
  EXPECT_EQ(t.display.Shows(), before + 1);
  ASSERT_EQ(t.display.ShowTimes().size(), t.display.Shows());
  EXPECT_DOUBLE_EQ(t.display.ShowTimes().back(), 36001.0);
}

}  // namespace
