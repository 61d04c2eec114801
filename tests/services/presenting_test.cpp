// How the picture reaches the display, measured on the headless display's virtual clock: at most
// one present per display frame, at least one per frame of drawing, nothing when nothing changed,
// every palette state on screen for a frame, and the pause of a loop that only polls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "services/frame_conversion.h"
#include "tests/support/test_game.h"

namespace {

constexpr double kFrame = ScreenServices::kFrameSeconds;
constexpr double kTiny = 1e-9;

ColourTable Grey(int level) {
  ColourTable table{};
  table.fill(level * 65536 + level * 256 + level);
  return table;
}

// The gaps between successive presents from index `from` on.
std::vector<double> Gaps(const std::vector<double>& times, std::size_t from = 0) {
  std::vector<double> gaps;
  for (std::size_t i = from + 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

TEST(Presenting, EveryPaletteStateIsShownForAFrameOfVirtualTime) {
  TestGame t;
  const double start = t.display.SecondsSinceMidnight();
  for (int level = 1; level <= 20; ++level) t.screen.ApplyPalette(Grey(level));
  const auto& shown = t.display.ShownPalettes();
  ASSERT_EQ(shown.size(), 21u);  // the black start and every one of the twenty steps
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(shown[static_cast<std::size_t>(level)], Grey(level));
  for (double gap : Gaps(t.display.ShownPaletteTimes())) EXPECT_GE(gap, kFrame - kTiny);
  // Nothing waited in real time, but the fade took twenty frames on the virtual clock.
  EXPECT_NEAR(t.display.SecondsSinceMidnight() - start, 20 * kFrame, 1e-6);
}

TEST(Presenting, SinglePaletteEntriesAreShownOneByOne) {
  TestGame t;
  for (int entry = 1; entry <= 6; ++entry) t.screen.SetPaletteEntry(entry, 63);
  const auto& shown = t.display.ShownPalettes();
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown.back()[6], 63);
  EXPECT_EQ(shown[3][3], 63);
  EXPECT_EQ(shown[3][4], 0);
  for (double gap : Gaps(t.display.ShownPaletteTimes())) EXPECT_GE(gap, kFrame - kTiny);
}

TEST(Presenting, APaletteChangeRecoloursThePixelsWithoutRedrawing) {
  TestGame t;
  t.screen.ApplyPalette(Grey(20));
  t.screen.FillBox(100, 100, 110, 110, 4);
  t.screen.SetPaletteEntry(4, 63);  // pure red
  const Frame before = t.screen.Pixels();
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  ScaleRect(t.screen.Pixels(), ArgbTable(t.display.LastShownPalette()),
            FitPicture(kScreenWidth, kScreenHeight), kWholePicture, argb.data(), kScreenWidth);
  EXPECT_EQ(argb[100 * kScreenWidth + 100], 0xffff0000u);  // a pixel of number 4 shows the new red
  EXPECT_EQ(argb[50 * kScreenWidth + 50], 0xff515151u);    // colour 0 keeps grey 20
  EXPECT_TRUE(t.screen.Pixels() == before);
}

TEST(Presenting, LongDrawingWithoutPollingStillPresentsEveryFrame) {
  TestGame t;
  const std::size_t first = t.display.ShowTimes().size();
  // Each pixel takes a tenth of a millisecond: two seconds of drawing with no key polled.
  for (int i = 0; i < 20000; ++i) {
    t.screen.SetPixel(i % 640, i / 640, i % 15 + 1);
    t.display.AdvanceClock(0.0001);
  }
  const auto gaps = Gaps(t.display.ShowTimes(), first - 1);
  ASSERT_GE(gaps.size(), 100u);
  ASSERT_LE(gaps.size(), 121u);
  for (double gap : gaps) {
    EXPECT_GE(gap, kFrame - kTiny);                // at most one present per frame
    EXPECT_LE(gap, kFrame + 64 * 0.0001 + kTiny);  // and one as soon as a frame is due
  }
}

TEST(Presenting, ShapesDrawnOnASlowMachinePresentEveryFrame) {
  TestGame t;
  t.display.SetClockStepPerReading(0.002);
  const std::size_t first = t.display.ShowTimes().size();
  for (int i = 0; i < 500; ++i) t.screen.DrawCircle(320, 240, i % 150 + 1, i % 15 + 1);
  const auto gaps = Gaps(t.display.ShowTimes(), first - 1);
  ASSERT_FALSE(gaps.empty());
  for (double gap : gaps) {
    EXPECT_GE(gap, kFrame - kTiny);
    EXPECT_LE(gap, kFrame + 2 * 0.002 + kTiny);
  }
}

TEST(Presenting, AnUnchangedScreenIsNotPresentedAgain) {
  TestGame t;
  t.screen.ApplyPalette(Grey(10));
  const std::uint64_t shows = t.display.Shows();
  t.screen.IdleSteps(100000);  // two seconds
  for (int i = 0; i < 500; ++i) t.screen.PollKey();
  t.screen.ApplyPalette(Grey(10));
  t.screen.SetPaletteEntry(3, Grey(10)[3]);
  t.screen.SetViewport(10, 10, 100, 100);
  t.screen.ResetViewport();
  t.screen.PrintText("");
  t.screen.IdleSteps(3000);
  EXPECT_EQ(t.display.Shows(), shows);
}

TEST(Presenting, DrawingDuringAnIdleIsShownWhenItsFrameIsDue) {
  TestGame t;
  t.screen.FillBox(0, 0, 10, 10, 2);  // too soon after the first picture to be shown at once
  const std::uint64_t shows = t.display.Shows();
  const double shownAt = t.display.ShowTimes().back();
  t.screen.IdleSteps(3000);
  EXPECT_EQ(t.display.Shows(), shows + 1);
  EXPECT_NEAR(t.display.ShowTimes().back(), shownAt + kFrame, 1e-9);
  EXPECT_NEAR(t.display.IdleSeconds(), 0.06, 1e-9);  // the tick kept its length
}

// A display that fails the test instead of hanging when the services keep asking it to wait.
class WatchedDisplay : public HeadlessDisplay {
 public:
  void Idle(double seconds, InputQueue& keys) override {
    if (++idles_ > 1000000) throw std::runtime_error("the services keep idling without end");
    HeadlessDisplay::Idle(seconds, keys);
  }

 private:
  long idles_ = 0;
};

class IdleAfterDrawingTest : public ::testing::TestWithParam<double> {};

// A tick that ends exactly on a due frame must present and go on, at any time of day.
TEST_P(IdleAfterDrawingTest, EveryTickEndsAndPresentsWhatWasDrawn) {
  WatchedDisplay display;
  display.SetClock(GetParam());
  ScreenServices screen(display);
  screen.SetGraphicsMode();
  for (int i = 0; i < 200; ++i) {
    screen.SetPixel(1, 1, i % 16);
    screen.DrawLine(0, 0, 5, 5, i % 16);
    screen.IdleSteps(3000);
  }
  EXPECT_GE(display.Shows(), 201u);
  EXPECT_NEAR(display.IdleSeconds(), 200 * 0.06, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(TimesOfDay, IdleAfterDrawingTest,
                         ::testing::Values(0.1, 12345.678, 36000.0, 50000.123456));

TEST(Presenting, APictureDrawnAgainUnchangedIsNotSentAgain) {
  TestGame t;
  t.screen.DrawBox(12, 12, 72, 69, 11);
  t.screen.Present();
  const auto shows = t.display.Shows();
  t.screen.DrawBox(12, 12, 72, 69, 11);  // a cursor frame redrawn in the colour it has
  t.screen.Present();
  EXPECT_EQ(t.display.Shows(), shows);
  t.screen.DrawBox(12, 12, 72, 69, 12);
  t.screen.Present();
  EXPECT_EQ(t.display.Shows(), shows + 1);
  t.screen.SetPaletteEntry(12, 40);  // new colours for the same pixels are shown
  EXPECT_EQ(t.display.Shows(), shows + 2);
}

// The window is sent what changed: a cursor frame drawn again in its other colour goes up as the
// rectangles around its outline, and new colours for the same pixels as the whole picture.
TEST(Presenting, OnlyTheChangedRectanglesAreSentAndNewColoursSendTheWholePicture) {
  TestGame t;
  t.screen.DrawBox(12, 12, 72, 69, 11);
  t.screen.Present();
  t.screen.DrawBox(12, 12, 72, 69, 12);
  t.screen.Present();
  const std::vector<PictureRect> outline{{0, 0, 80, 16}, {0, 16, 16, 48}, {64, 16, 16, 48}, {0, 64, 80, 16}};
  EXPECT_EQ(t.display.LastChanged(), outline);
  t.screen.SetPaletteEntry(12, 40);
  EXPECT_EQ(t.display.LastChanged(), std::vector<PictureRect>{kWholePicture});
}

// Counts the waits, to tell one long wait from many short ones.
class CountingDisplay : public HeadlessDisplay {
 public:
  void Idle(double seconds, InputQueue& keys) override {
    ++idles;
    HeadlessDisplay::Idle(seconds, keys);
  }
  int idles = 0;
};

TEST(Presenting, SixtyFourEmptyPollsThenEachWaitsForTheWindowInOneWait) {
  CountingDisplay display;
  ScreenServices screen(display);
  for (int i = 0; i < 64; ++i) screen.PollKey();
  EXPECT_EQ(display.IdleSeconds(), 0.0);  // a loop that polls briskly is not slowed
  // Then the game is plainly waiting for a person: each poll sleeps on the window's events (a key
  // ends the wait at once) for up to a second, in one wait.
  screen.PollKey();
  EXPECT_EQ(display.idles, 1);
  EXPECT_NEAR(display.IdleSeconds(), 1.0, 1e-12);
  for (int i = 0; i < 9; ++i) screen.PollKey();
  EXPECT_EQ(display.idles, 10);
  EXPECT_NEAR(display.IdleSeconds(), 10.0, 1e-9);
  // A key is still read at once, and the next 64 empty polls run briskly again.
  display.AddKeyAtPoll(display.Polls() + 1, "q");
  EXPECT_EQ(screen.PollKey(), "q");
  for (int i = 0; i < 64; ++i) screen.PollKey();
  EXPECT_NEAR(display.IdleSeconds(), 10.0, 1e-9);
}

TEST(Presenting, AWaitForAKeyEndsWhenAPictureStillToBeShownIsDue) {
  CountingDisplay display;
  ScreenServices screen(display);
  screen.Present();
  display.AdvanceClock(0.005);
  screen.FillBox(0, 0, 9, 9, 4);  // drawn 5 ms after the last present: shown when its frame is due
  for (int i = 0; i < 64; ++i) screen.PollKey();
  const auto shows = display.Shows();
  screen.PollKey();
  EXPECT_NEAR(display.IdleSeconds(), 1.0 / 60.0 - 0.005, 1e-9);
  EXPECT_EQ(display.Shows(), shows);
  screen.PollKey();  // the frame is due: the picture goes up, then the wait is the long one
  EXPECT_EQ(display.Shows(), shows + 1);
  EXPECT_NEAR(display.IdleSeconds(), 1.0 / 60.0 - 0.005 + 1.0, 1e-9);
}

struct RestartCase {
  const char* name;
  void (*between)(TestGame&);
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class EmptyPollCountTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(EmptyPollCountTest, StartsAgainAfter) {
  TestGame t;
  for (int i = 0; i < 100; ++i) t.screen.PollKey();
  const double idled = t.display.IdleSeconds();
  GetParam().between(t);
  const double before = t.display.IdleSeconds();
  for (int i = 0; i < 64; ++i) t.screen.PollKey();
  EXPECT_EQ(t.display.IdleSeconds(), before) << "idled " << idled << " before";
  t.screen.PollKey();
  EXPECT_NEAR(t.display.IdleSeconds(), before + 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, EmptyPollCountTest,
    ::testing::Values(RestartCase{"Drawing", [](TestGame& t) { t.screen.FillBox(0, 0, 3, 3, 5); }},
                      RestartCase{"APixel", [](TestGame& t) { t.screen.SetPixel(0, 0, 5); }},
                      RestartCase{"APaletteChange", [](TestGame& t) { t.screen.SetPaletteEntry(2, 40); }},
                      RestartCase{"AKey",
                                  [](TestGame& t) {
                                    t.display.AddKeyAtPoll(t.display.Polls() + 1, "q");
                                    t.screen.PollKey();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
