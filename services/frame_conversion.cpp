#include "services/frame_conversion.h"

std::array<std::uint32_t, 16> ArgbTable(const ColourTable& palette) {
  std::array<std::uint32_t, 16> table{};
  auto widen = [](int v) { return static_cast<std::uint32_t>(((v & 63) << 2) | ((v & 63) >> 4)); };
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int value = palette[i];
    const std::uint32_t red = widen(value & 0xff);
    const std::uint32_t green = widen((value >> 8) & 0xff);
    const std::uint32_t blue = widen((value >> 16) & 0xff);
    table[i] = 0xff000000u | (red << 16) | (green << 8) | blue;
  }
  return table;
}

void ConvertFrame(const Frame& frame, const ColourTable& palette, std::uint32_t* out, int pitchPixels) {
  const auto table = ArgbTable(palette);
  const std::uint8_t* in = frame.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = table[in[x] & 15];
    in += kScreenWidth;
  }
}
