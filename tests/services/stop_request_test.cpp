// A termination signal ends the program at the next poll, the game's own way.
#include "services/stop_request.h"

#include <gtest/gtest.h>

#include <csignal>

#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

class StopRequests : public testing::Test {
 protected:
  void SetUp() override {
    ClearStopRequest();
    display.SetQuietPollLimit(0);
    screen.SetGraphicsMode();
  }
  void TearDown() override { ClearStopRequest(); }
  HeadlessDisplay display;
  ScreenServices screen{display};
};

TEST_F(StopRequests, EndTheProgramAtTheNextPollOfTheKeys) {
  display.AddKeys({"a", "b"});
  EXPECT_EQ(screen.PollKey(), "a");
  // As a handler would: it only notes the request.
  std::signal(SIGUSR1, [](int) { RequestStop(); });
  std::raise(SIGUSR1);
  std::signal(SIGUSR1, SIG_DFL);
  EXPECT_TRUE(StopRequested());
  EXPECT_THROW(screen.PollKey(), ProgramEnded);
  EXPECT_TRUE(display.Closed());
}

TEST_F(StopRequests, EndTheProgramWhileItDrawsWithoutPolling) {
  RequestStop();
  // Drawing presents now and then, and a present drains the window's events.
  EXPECT_THROW(
      for (int i = 0; i < 100000; ++i) {
        screen.FillBox(0, 0, 639, 479, i % 16);
        display.AdvanceClock(0.02);
      },
      ProgramEnded);
}

TEST_F(StopRequests, WithoutOneNothingEnds) {
  display.AddKeys({"a"});
  EXPECT_EQ(screen.PollKey(), "a");
  screen.FillBox(0, 0, 639, 479, 3);
  screen.Present();
  EXPECT_FALSE(display.Closed());
}

}  // namespace
