// Mouse events through the display seam: the queue beside the keys, the headless script, the
// services' polls, and the mapping from window pixels to the game's 640 x 480.
#include <gtest/gtest.h>

#include "tests/support/input_script.h"
#include "tests/support/test_game.h"

namespace {

TEST(MouseQueue, AMoveReplacesAMoveStillWaitingButClicksAreAllKept) {
  KeyQueue queue;
  for (int x = 0; x < 500; ++x) queue.PushMouse(PointAt(x, 7));
  queue.PushMouse(Click(3, 4));
  queue.PushMouse(PointAt(10, 10));
  queue.PushMouse(PointAt(11, 12));
  queue.PushMouse(Click(3, 4));
  ASSERT_EQ(queue.MouseSize(), 4u);
  EXPECT_EQ(queue.PopMouse(), PointAt(499, 7));  // where the sweep ended
  EXPECT_EQ(queue.PopMouse(), Click(3, 4));
  EXPECT_EQ(queue.PopMouse(), PointAt(11, 12));
  EXPECT_EQ(queue.PopMouse(), Click(3, 4));
  EXPECT_TRUE(queue.Empty());  // the keys are a queue of their own
}

TEST(MouseQueue, WhenFullTheNewestClicksAreDropped) {
  KeyQueue queue;
  for (int i = 0; i < 100; ++i) queue.PushMouse(Click(i, 0));
  EXPECT_EQ(queue.MouseSize(), KeyQueue::kCapacity);
  EXPECT_EQ(queue.PopMouse().x, 0);
}

TEST(HeadlessMouse, EventsArriveAtTheirPollCountInOrderWithTheKeys) {
  TestGame t;
  t.display.AddMouseAtPoll(3, Click(5, 6));
  t.display.AddKeyAtPoll(2, "k");
  AddInputs(t.display, {PointAt(1, 2), "z"}, 2);
  std::vector<std::string> seen;
  for (int poll = 1; poll <= 8; ++poll) {
    const std::string key = t.screen.PollKey();
    const auto mouse = t.screen.PollMouse();
    if (!key.empty()) seen.push_back(std::to_string(poll) + " key " + key);
    if (mouse) seen.push_back(std::to_string(poll) + " mouse " + std::to_string(mouse->x));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2 key k", "3 mouse 5", "5 mouse 1", "7 key z"}));
}

TEST(HeadlessMouse, AMouseEventStillWaitingKeepsTheRunGoing) {
  TestGame t;
  t.display.SetQuietPollLimit(2);
  t.display.AddMouseAtPoll(1, Click(1, 1));
  for (int i = 0; i < 4; ++i) t.screen.PollKey();  // nobody takes the click
  EXPECT_TRUE(t.screen.PollMouse().has_value());
  t.screen.PollKey();
  t.screen.PollKey();
  EXPECT_THROW(t.screen.PollKey(), ScriptEnded);
}

struct AnyKeyCase {
  const char* name;
  Inputs inputs;
  bool counts;
};

void PrintTo(const AnyKeyCase& c, std::ostream* os) { *os << c.name; }

class PollKeyOrClickTest : public testing::TestWithParam<AnyKeyCase> {};

TEST_P(PollKeyOrClickTest, CountsKeysAndClicksOnly) {
  TestGame t;
  t.display.SetQuietPollLimit(0);
  for (const Input& input : GetParam().inputs) {
    if (input.mouse) t.display.AddMouseAtPoll(1, *input.mouse);
    if (!input.mouse) t.display.AddKeyAtPoll(1, input.key);
  }
  EXPECT_EQ(t.screen.PollKeyOrClick(), GetParam().counts);
  // Whatever came before the key or click is used up with it.
  EXPECT_FALSE(t.screen.PollMouse().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PollKeyOrClickTest,
    testing::Values(AnyKeyCase{"AKey", {"a"}, true}, AnyKeyCase{"ALeftClick", {Click(1, 1)}, true},
                    AnyKeyCase{"ARightClick", {RightClick()}, true},
                    AnyKeyCase{"AMiddleClickOffThePicture", {MiddleClick(-4, 900)}, true},
                    AnyKeyCase{"AMoveThenAClick", {PointAt(3, 3), Click(1, 1)}, true},
                    AnyKeyCase{"AMove", {PointAt(3, 3)}, false},
                    AnyKeyCase{"TheWheel", {WheelUp(), WheelDown()}, false},
                    AnyKeyCase{"Nothing", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Presenting, AWaitingMouseEventIsNotHeldBackByTheEmptyPollWait) {
  TestGame t;
  for (int i = 0; i < 300; ++i) t.screen.PollKey();
  const double idled = t.display.IdleSeconds();
  ASSERT_GT(idled, 0.0);
  t.display.AddMouseAtPoll(t.display.Polls() + 1, Click(1, 1));
  t.display.AddMouseAtPoll(t.display.Polls() + 1, Click(2, 2));
  t.screen.PollKey();
  ASSERT_EQ(t.screen.PollMouse(), Click(1, 1));
  const double before = t.display.IdleSeconds();
  t.screen.PollKey();  // the second click waits already: no wait for the window
  EXPECT_EQ(t.display.IdleSeconds(), before);
  EXPECT_EQ(t.screen.PollMouse(), Click(2, 2));
}

struct PlacementCase {
  double x, y, left, top, scale;
  int gameX, gameY;
};

TEST(PictureEvent, MapsWindowPixelsToTheGamePixelUnderThem) {
  const PlacementCase cases[] = {
      {0, 0, 0, 0, 1, 0, 0},
      {639, 479, 0, 0, 1, 639, 479},
      {1279, 959, 0, 0, 2, 639, 479},
      {1, 1, 0, 0, 2, 0, 0},  // the top-left game pixel is 2 x 2
      {2, 3, 0, 0, 2, 1, 1},
      // A 1920 x 1080 screen at scale 2: bars of 320 on each side, 60 above and below.
      {320, 60, 320, 60, 2, 0, 0},
      {319, 59, 320, 60, 2, -1, -1},  // on the bars, off the picture
      {1600, 1020, 320, 60, 2, 640, 480},
      // A picture scaled down to half in a 320 x 240 window.
      {160, 120, 0, 0, 0.5, 320, 240},
  };
  for (const auto& c : cases) {
    const MouseEvent event = PictureEvent(MouseAction::LeftClick, c.x, c.y, c.left, c.top, c.scale);
    EXPECT_EQ(event, (MouseEvent{MouseAction::LeftClick, c.gameX, c.gameY}))
        << "window (" << c.x << "," << c.y << ") scale " << c.scale;
  }
}

}  // namespace
