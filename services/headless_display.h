// A display without a window, for tests and experiments: a virtual clock that only Idle (and the
// test) advances, keys that arrive at given poll counts, and a record of what was shown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/display.h"

// Thrown when the key script is used up and the game has gone on polling for a while: the run has
// reached the point the test wanted.
struct ScriptEnded {};

class HeadlessDisplay : public Display {
 public:
  // Keys are delivered before the poll with the given number (counted from 1) looks at the queue;
  // a repeat stands for the keyboard repeating a held key.
  void AddKeyAtPoll(std::uint64_t poll, std::string key, KeyPress press = KeyPress::Plain);
  // Keys delivered one after another, `gap` polls apart, starting after the polls made so far.
  void AddKeys(const std::vector<std::string>& keys, std::uint64_t gap = 1);
  // Mouse events, in game pixels, scripted exactly as keys are.
  void AddMouseAtPoll(std::uint64_t poll, const MouseEvent& event);
  void AddMouse(const std::vector<MouseEvent>& events, std::uint64_t gap = 1);
  // How many empty polls after the last scripted key end the run (0: never).
  void SetQuietPollLimit(std::uint64_t polls) { quietPollLimit_ = polls; }
  // Once the script is used up, asked for a key whenever a poll finds none waiting; an empty
  // answer is no key. A player program plays the game through it, looking at the game each time.
  void SetKeySource(std::function<std::string()> source) { keySource_ = std::move(source); }
  // Long runs keep only the counts of what was shown, not the list of every present.
  void KeepShowRecord(bool keep) { keepShowRecord_ = keep; }

  void SetClock(double seconds) { clock_ = seconds; }
  void AdvanceClock(double seconds) { clock_ += seconds; }
  // Every clock reading also advances the clock by this much (a slow machine).
  void SetClockStepPerReading(double seconds) { stepPerReading_ = seconds; }
  // The next ClockSeconds readings of the game, in order; each also sets the clock to its value.
  // Once they are used up the game reads the running clock again.
  void ScriptClockReadings(std::vector<double> readings) {
    clockReadings_ = std::move(readings);
    nextReading_ = 0;
  }

  std::uint64_t Polls() const { return polls_; }
  std::uint64_t Shows() const { return shows_; }
  double IdleSeconds() const { return idleSeconds_; }
  bool Closed() const { return closed_; }
  bool ScriptUsedUp() const { return next_ >= script_.size(); }
  const ColourTable& LastShownPalette() const { return lastPalette_; }
  // Every distinct palette that was shown, in order.
  const std::vector<ColourTable>& ShownPalettes() const { return palettes_; }
  // The clock at which each of ShownPalettes first went up.
  const std::vector<double>& ShownPaletteTimes() const { return paletteTimes_; }
  // The clock at every present, in order.
  const std::vector<double>& ShowTimes() const { return showTimes_; }
  // The rectangles the last present said had changed.
  const std::vector<PictureRect>& LastChanged() const { return lastChanged_; }

  void Show(const Frame& frame, const ColourTable& palette, std::span<const PictureRect> changed) override;
  void PumpEvents(InputQueue& queue) override;
  void OnPollKey(InputQueue& queue) override;
  double SecondsSinceMidnight() override;
  double GameClockReading() override;
  void Idle(double seconds, InputQueue& queue) override;
  void Close() override { closed_ = true; }
  void SetWholeFactorsOnly(bool only) override { wholeFactorsOnly_ = only; }
  bool WholeFactorsOnly() const override { return wholeFactorsOnly_; }

 private:
  struct Scripted {
    std::uint64_t poll = 0;
    std::string key;  // a key press, or
    KeyPress press = KeyPress::Plain;
    std::optional<MouseEvent> mouse;  // a mouse event
  };
  void Script(std::uint64_t poll, Scripted entry);
  std::uint64_t NextScriptPoll(std::uint64_t gap) const;

  std::vector<Scripted> script_;
  std::function<std::string()> keySource_;
  bool keepShowRecord_ = true;
  std::size_t next_ = 0;
  std::uint64_t polls_ = 0;
  std::uint64_t quietPolls_ = 0;
  std::uint64_t quietPollLimit_ = 20000;
  double clock_ = 36000.0;  // ten in the morning
  double stepPerReading_ = 0.0;
  std::vector<double> clockReadings_;
  std::size_t nextReading_ = 0;
  double idleSeconds_ = 0.0;
  std::uint64_t shows_ = 0;
  bool closed_ = false;
  bool wholeFactorsOnly_ = false;
  ColourTable lastPalette_{};
  std::vector<PictureRect> lastChanged_;
  std::vector<ColourTable> palettes_;
  std::vector<double> paletteTimes_;
  std::vector<double> showTimes_;
};
