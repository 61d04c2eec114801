#include "services/headless_display.h"

#include <algorithm>

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

void HeadlessDisplay::AddKeyAtPoll(std::uint64_t poll, std::string key, KeyPress press) {
  script_.push_back({poll, std::move(key), press});
  std::stable_sort(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(),
                   [](const auto& a, const auto& b) { return a.poll < b.poll; });
}

void HeadlessDisplay::AddKeys(const std::vector<std::string>& keys, std::uint64_t gap) {
  std::uint64_t at = std::max<std::uint64_t>(polls_, script_.empty() ? 0 : script_.back().poll);
  for (const auto& key : keys) {
    at += gap;
    script_.push_back({at, key, KeyPress::Plain});
  }
}

void HeadlessDisplay::Show(const Frame&, const ColourTable& palette, std::span<const PictureRect> changed) {
  ++shows_;
  lastPalette_ = palette;
  lastChanged_.assign(changed.begin(), changed.end());
  if (!keepShowRecord_) return;
  // Looking at the clock here is not a reading of the game's: it does not advance it.
  showTimes_.push_back(clock_);
  if (palettes_.empty() || palettes_.back() != palette) {
    palettes_.push_back(palette);
    paletteTimes_.push_back(clock_);
  }
}

void HeadlessDisplay::PumpEvents(KeyQueue&) {}

void HeadlessDisplay::OnPollKey(KeyQueue& keys) {
  ++polls_;
  bool delivered = false;
  while (next_ < script_.size() && script_[next_].poll <= polls_) {
    keys.Push(script_[next_].key, script_[next_].press);
    ++next_;
    delivered = true;
  }
  if (!delivered && keys.Empty() && next_ >= script_.size() && keySource_) {
    std::string key = keySource_();
    if (!key.empty()) {
      keys.Push(std::move(key));
      delivered = true;
    }
  }
  if (delivered || !keys.Empty() || next_ < script_.size()) {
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
    clock_ = clockReadings_[nextReading_++];
    return clock_;
  }
  return SecondsSinceMidnight();
}

void HeadlessDisplay::Idle(double seconds, KeyQueue&) {
  if (seconds <= 0) return;
  clock_ += seconds;
  idleSeconds_ += seconds;
}
