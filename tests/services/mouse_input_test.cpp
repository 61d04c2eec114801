// Mouse events through the display seam: the one input queue with the keys, the headless script,
// the services' polls, and the mapping from window pixels to the game's 640 x 480.
#include <gtest/gtest.h>

#include "tests/support/input_script.h"
#include "tests/support/test_game.h"

namespace {

// What a queue holds, oldest first, as short words: "k:a" a key, "m:x,y" a move, "c:x,y" a click.
std::vector<std::string> Drain(InputQueue& queue) {
  std::vector<std::string> out;
  while (!queue.Empty()) {
    const PlayerInput input = queue.Pop();
    if (!input.mouse) {
      out.push_back("k:" + input.key);
    } else {
      out.push_back(std::string(input.mouse->action == MouseAction::Move ? "m:" : "c:") +
                    std::to_string(input.mouse->x) + "," + std::to_string(input.mouse->y));
    }
  }
  return out;
}

TEST(InputQueueOrder, AMoveReplacesAMoveThatIsNewestButClicksAndKeysAreAllKept) {
  InputQueue queue;
  for (int x = 0; x < 500; ++x) queue.PushMouse(PointAt(x, 7));
  queue.PushMouse(Click(3, 4));
  queue.PushMouse(PointAt(10, 10));
  queue.PushMouse(PointAt(11, 12));
  queue.Push("a");
  queue.PushMouse(PointAt(12, 13));  // a move after a key stays after it
  queue.PushMouse(Click(3, 4));
  EXPECT_EQ(Drain(queue),
            (std::vector<std::string>{"m:499,7", "c:3,4", "m:11,12", "k:a", "m:12,13", "c:3,4"}));
}

TEST(InputQueueOrder, KeysAndMouseEventsComeOutInTheOrderTheyWentIn) {
  InputQueue queue;
  queue.PushMouse(Click(1, 1));
  queue.Push(kKeyRight);
  queue.Push("u");
  queue.PushMouse(RightClick(2, 2));
  queue.Push("u", KeyPress::Repeat);
  EXPECT_EQ(Drain(queue), (std::vector<std::string>{"c:1,1", "k:" + kKeyRight, "k:u", "c:2,2", "k:u"}));
  EXPECT_TRUE(queue.Pop().Empty());  // nothing left: an empty input
}

TEST(InputQueueOrder, OneWaitingRepeatOfAHeldKeyAmongMouseEvents) {
  InputQueue queue;
  queue.Push(kKeyUp, KeyPress::Repeat);
  queue.PushMouse(PointAt(5, 5));
  queue.Push(kKeyUp, KeyPress::Repeat);  // the first repeat still waits: dropped
  queue.Push(kKeyUp);                    // a plain press is always kept
  queue.Push(kKeyDown, KeyPress::Repeat);
  EXPECT_EQ(Drain(queue), (std::vector<std::string>{"k:" + kKeyUp, "m:5,5", "k:" + kKeyUp, "k:" + kKeyDown}));
}

// The 64 places are shared by keys and mouse events; when full, the newest of either kind is
// dropped, except that a move still replaces a move that is newest.
TEST(InputQueueOrder, WhenFullTheNewestInputsAreDropped) {
  InputQueue queue;
  for (int i = 0; i < 40; ++i) queue.PushMouse(Click(i, 0));
  for (int i = 0; i < 40; ++i) queue.Push(std::string(1, static_cast<char>('0' + i)));
  EXPECT_EQ(queue.Size(), InputQueue::kCapacity);
  queue.PushMouse(PointAt(9, 9));
  EXPECT_EQ(queue.Size(), InputQueue::kCapacity);
  const std::vector<std::string> drained = Drain(queue);
  EXPECT_EQ(drained.front(), "c:0,0");
  EXPECT_EQ(drained[39], "c:39,0");
  EXPECT_EQ(drained.back(), std::string("k:") + static_cast<char>('0' + 23));

  for (int i = 0; i < 63; ++i) queue.Push("x");
  queue.PushMouse(PointAt(1, 1));
  queue.PushMouse(PointAt(2, 2));  // full, but it replaces the newest move
  EXPECT_EQ(queue.Size(), InputQueue::kCapacity);
  EXPECT_EQ(Drain(queue).back(), "m:2,2");
}

// Keys and clicks scripted for the same poll come out in the order they were scripted, through the
// poll that reads either kind.
TEST(HeadlessMouse, EventsArriveAtTheirPollCountInOrderWithTheKeys) {
  TestGame t;
  t.display.AddMouseAtPoll(3, Click(5, 6));
  t.display.AddKeyAtPoll(3, "j");
  t.display.AddKeyAtPoll(2, "k");
  AddInputs(t.display, {PointAt(1, 2), "z"}, 2);
  std::vector<std::string> seen;
  for (int poll = 1; poll <= 9; ++poll) {
    const PlayerInput input = t.screen.PollInput();
    if (!input.key.empty()) seen.push_back(std::to_string(poll) + " key " + input.key);
    if (input.mouse) seen.push_back(std::to_string(poll) + " mouse " + std::to_string(input.mouse->x));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2 key k", "3 mouse 5", "4 key j", "5 mouse 1", "7 key z"}));
}

// A wait that reads keys alone uses up the mouse events before the key, never holds the key back
// behind them.
TEST(HeadlessMouse, PollKeyPassesOverTheMouseEventsBeforeAKey) {
  TestGame t;
  t.display.AddMouseAtPoll(1, Click(5, 6));
  t.display.AddMouseAtPoll(1, PointAt(7, 8));
  t.display.AddKeyAtPoll(1, "q");
  t.display.AddMouseAtPoll(1, Click(9, 9));
  EXPECT_EQ(t.screen.PollKey(), "q");
  EXPECT_EQ(t.screen.PollInput(), (PlayerInput{"", Click(9, 9)}));
  EXPECT_EQ(t.screen.PollKey(), "");
}

TEST(HeadlessMouse, AMouseEventStillWaitingKeepsTheRunGoing) {
  TestGame t;
  t.display.SetQuietPollLimit(2);
  t.display.AddMouseAtPoll(1, Click(1, 1));
  t.display.AddMouseAtPoll(1, Click(2, 2));
  EXPECT_EQ(t.screen.PollInput().mouse, Click(1, 1));
  EXPECT_EQ(t.screen.PollInput().mouse, Click(2, 2));  // it waited: this poll is no quiet one
  t.screen.PollInput();
  t.screen.PollInput();
  EXPECT_THROW(t.screen.PollInput(), ScriptEnded);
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
  EXPECT_TRUE(t.screen.PollInput().Empty());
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
  ASSERT_EQ(t.screen.PollInput().mouse, Click(1, 1));
  const double before = t.display.IdleSeconds();
  // The second click waits already: no wait for the window
  EXPECT_EQ(t.screen.PollInput().mouse, Click(2, 2));
  EXPECT_EQ(t.display.IdleSeconds(), before);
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
