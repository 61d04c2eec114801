// The seam between the game's memory screen and a real (or pretend) machine.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// One colour number (0..15) per pixel, row by row.
using Frame = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// Sixteen colour values, blue * 65536 + green * 256 + red, each channel 0..63.
using ColourTable = std::array<int, 16>;

// The colour value of a palette entry from its three channels, each 0..63.
constexpr int ColourValue(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

enum class MouseAction { Move, LeftClick, RightClick, OtherClick, WheelUp, WheelDown };

// What the mouse did, at a pixel of the 640 x 480 picture. A point on the bars beside the picture
// lies outside 0..639 or 0..479, so it hits nothing the game draws.
struct MouseEvent {
  MouseAction action = MouseAction::Move;
  int x = 0;
  int y = 0;
  // A button went down: the wheel and plain moves are no clicks.
  bool IsClick() const {
    return action == MouseAction::LeftClick || action == MouseAction::RightClick ||
           action == MouseAction::OtherClick;
  }
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// The game pixel under the window point (x, y) when the picture's top-left corner stands at
// (left, top) of the window and each game pixel is `scale` window pixels wide and high.
inline MouseEvent PictureEvent(MouseAction action, double x, double y, double left, double top,
                               double scale) {
  return {action, static_cast<int>(std::floor((x - left) / scale)),
          static_cast<int>(std::floor((y - top) / scale))};
}

// Whether a press came from the player or from the keyboard repeating a held key.
enum class KeyPress { Plain, Repeat };

// A rectangle of the picture: columns x .. x + width - 1, rows y .. y + height - 1.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

constexpr PictureRect kWholePicture{0, 0, kScreenWidth, kScreenHeight};

// Waiting key presses and mouse events, each oldest first. When full, the newest are dropped so
// that what the player did first is never lost. A held key's repeats never pile up: while one repeat
// of a key is still waiting, further repeats of that key are dropped, so a held arrow moves at the
// game's own pace and stops when it is let go. Every plain press is kept.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 64;
  void Push(std::string key, KeyPress press = KeyPress::Plain) {
    if (keys_.size() >= kCapacity) return;
    const bool repeat = press == KeyPress::Repeat;
    if (repeat &&
        std::any_of(keys_.begin(), keys_.end(), [&](const Waiting& w) { return w.repeat && w.key == key; })) {
      return;
    }
    keys_.push_back({std::move(key), repeat});
  }
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  std::string Pop() {
    std::string key = std::move(keys_.front().key);
    keys_.pop_front();
    return key;
  }
  // A move replaces a move still waiting: a pointer swept across the window leaves one event, where
  // the game would otherwise play out hundreds after the hand has stopped.
  void PushMouse(const MouseEvent& event) {
    if (event.action == MouseAction::Move && !mouse_.empty() && mouse_.back().action == MouseAction::Move) {
      mouse_.back() = event;
    } else if (mouse_.size() < kCapacity) {
      mouse_.push_back(event);
    }
  }
  bool MouseEmpty() const { return mouse_.empty(); }
  std::size_t MouseSize() const { return mouse_.size(); }
  MouseEvent PopMouse() {
    const MouseEvent event = mouse_.front();
    mouse_.pop_front();
    return event;
  }
  void Clear() {
    keys_.clear();
    mouse_.clear();
  }

 private:
  struct Waiting {
    std::string key;
    bool repeat;
  };
  std::deque<Waiting> keys_;
  std::deque<MouseEvent> mouse_;
};

// Thrown by EndProgram (and by a display whose window was closed); main catches it and exits 0.
struct ProgramEnded {};

class Display {
 public:
  virtual ~Display() = default;
  // Put the picture on screen. Only the `changed` rectangles differ from the picture shown before
  // (after a palette change, the whole picture); the rest of the window may be left as it is.
  virtual void Show(const Frame& frame, const ColourTable& palette, std::span<const PictureRect> changed) = 0;
  // Drain waiting window events (key presses, mouse events, close, expose) into the queue.
  virtual void PumpEvents(KeyQueue& keys) = 0;
  // Called once for every PollKey before it looks at the queue.
  virtual void OnPollKey(KeyQueue& keys) { PumpEvents(keys); }
  virtual double SecondsSinceMidnight() = 0;
  // The reading the game itself takes (ClockSeconds); presenting and pacing use the plain clock.
  virtual double GameClockReading() { return SecondsSinceMidnight(); }
  // Spend up to `seconds` waiting; events that arrive meanwhile go into the queue.
  virtual void Idle(double seconds, KeyQueue& keys) = 0;
  // True when the window asks to be drawn again (exposed, resized).
  virtual bool WantsRedraw() { return false; }
  virtual void Close() {}
};
