/*
 * Runs a game loop with no window, on simulated time and scripted input. Additions to the script
 * are kept in poll order, and each poll moves the entries that are due into the caller's queue,
 * turning to the key source once the script is exhausted. Clock readings and idling move one
 * shared clock, which also stamps the recorded presents.
 */
#include "services/headless_display.h"

#include <algorithm>

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

void HeadlessDisplay::Script(std::uint64_t poll, Scripted entry) {
  entry.poll = poll;
  script_.push_back(std::move(entry));
  // Sorting starts at next_, so delivered entries keep their places; the stable sort delivers
  // entries for the same poll in the order they were added.
  std::stable_sort(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(),
                   [](const Scripted& a, const Scripted& b) { return a.poll < b.poll; });
}

std::uint64_t HeadlessDisplay::NextScriptPoll(std::uint64_t gap) const {
  // With 5 polls made, the last entry at poll 9 and a gap of 2, the result is 11.
  return std::max<std::uint64_t>(polls_, script_.empty() ? 0 : script_.back().poll) + gap;
}

void HeadlessDisplay::AddKeyAtPoll(std::uint64_t poll, std::string key, KeyPress press) {
  Script(poll, {0, std::move(key), press, {}});
}

void HeadlessDisplay::AddKeys(const std::vector<std::string>& keys, std::uint64_t gap) {
  for (const auto& key : keys) Script(NextScriptPoll(gap), {0, key, KeyPress::Plain, {}});
}

void HeadlessDisplay::AddMouseAtPoll(std::uint64_t poll, const MouseEvent& event) {
  Script(poll, {0, {}, KeyPress::Plain, event});
}

void HeadlessDisplay::AddMouse(const std::vector<MouseEvent>& events, std::uint64_t gap) {
  for (const auto& event : events) Script(NextScriptPoll(gap), {0, {}, KeyPress::Plain, event});
}

void HeadlessDisplay::Show(const Frame&, const ColourTable& palette, std::span<const PictureRect> changed) {
  ++shows_;
  lastPalette_ = palette;
  lastChanged_.assign(changed.begin(), changed.end());
  if (!keepShowRecord_) return;
  // Looking at the clock here is not a reading of the game's: it does not advance it.
  showTimes_.push_back(clock_);
  // Only a repeat of the previous palette is skipped; one that returns after another is recorded
  // again.
  if (palettes_.empty() || palettes_.back() != palette) {
    palettes_.push_back(palette);
    paletteTimes_.push_back(clock_);
  }
}

void HeadlessDisplay::PumpEvents(InputQueue&) {}

void HeadlessDisplay::OnPollKey(InputQueue& queue) {
  ++polls_;
  bool delivered = false;
  // An entry whose poll has already passed is delivered at the next poll.
  while (next_ < script_.size() && script_[next_].poll <= polls_) {
    if (script_[next_].mouse) {
      queue.PushMouse(*script_[next_].mouse);
    } else {
      queue.Push(script_[next_].key, script_[next_].press);
    }
    ++next_;
    delivered = true;
  }
  if (!delivered && queue.Empty() && next_ >= script_.size() && keySource_) {
    std::string key = keySource_();
    if (!key.empty()) {
      queue.Push(std::move(key));
      delivered = true;
    }
  }
  if (delivered || !queue.Empty() || next_ < script_.size()) {
    // Input delivered, queued or still scripted restarts the count; with a limit of 3, the fourth
    // quiet poll in a row throws.
    quietPolls_ = 0;
  } else if (quietPollLimit_ != 0 && ++quietPolls_ > quietPollLimit_) {
    throw ScriptEnded{};
  }
}

double HeadlessDisplay::SecondsSinceMidnight() {
  clock_ += stepPerReading_;
  if (clock_ >= kSecondsPerDay) clock_ -= kSecondsPerDay;  // midnight
  return clock_;
}

double HeadlessDisplay::GameClockReading() {
  if (nextReading_ < clockReadings_.size()) {
    // A scripted reading skips both the step and the midnight wrap.
    clock_ = clockReadings_[nextReading_++];
    return clock_;
  }
  return SecondsSinceMidnight();
}

void HeadlessDisplay::Idle(double seconds, InputQueue&) {
  if (seconds <= 0) return;
  // May pass midnight; the next SecondsSinceMidnight takes the day off, so 86410 reads as 10 when
  // the step is 0.
  clock_ += seconds;
  idleSeconds_ += seconds;
}
