// The parts of the picture that differ from what the window shows, as a few rectangles, so that a
// blinking cursor sends the window one square's frame instead of the whole picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/display.h"

// The grain of the changed region: tiles of this many pixels square.
constexpr int kChangeTile = 16;
// Beyond this many rectangles the whole picture goes up as one: every rectangle costs the window a
// request of its own, and a picture changed in that many places has changed nearly everywhere.
constexpr std::size_t kMostChangedRects = 32;

// Fills `changed` with tile-aligned rectangles that together cover every pixel where `now` differs
// from `shown` (a whole frame of colour numbers): none when nothing differs, the whole picture
// when the changes are too scattered to be worth listing.
void FindChangedRegion(const Frame& now, const std::uint8_t* shown, std::vector<PictureRect>& changed);

// Copies the `changed` rectangles of `now` into `shown`.
void CopyRegion(const Frame& now, std::uint8_t* shown, const std::vector<PictureRect>& changed);
