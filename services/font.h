// The standard PC 8 x 16 character set in code-page-437 order, embedded at build time.
#pragma once

#include <array>
#include <cstdint>

constexpr int kFontGlyphCount = 256;
constexpr int kFontWidth = 8;
constexpr int kFontHeight = 16;

// Glyph g, row r is byte g * 16 + r; the leftmost pixel is the highest bit.
extern const std::array<std::uint8_t, kFontGlyphCount * kFontHeight> kFontGlyphs;
