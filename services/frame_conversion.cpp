#include "services/frame_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

PictureFit FitPicture(int drawableWidth, int drawableHeight) {
  PictureFit fit;
  const int factor = std::min(drawableWidth / kScreenWidth, drawableHeight / kScreenHeight);
  if (factor >= 1) {
    fit.width = kScreenWidth * factor;
    fit.height = kScreenHeight * factor;
  } else if (drawableWidth * kScreenHeight <= drawableHeight * kScreenWidth) {
    // Narrower than the picture's shape: the width decides.
    fit.width = std::max(drawableWidth, 1);
    fit.height = std::max(drawableWidth * kScreenHeight / kScreenWidth, 1);
  } else {
    fit.height = std::max(drawableHeight, 1);
    fit.width = std::max(drawableHeight * kScreenWidth / kScreenHeight, 1);
  }
  fit.left = (drawableWidth - fit.width) / 2;
  fit.top = (drawableHeight - fit.height) / 2;
  return fit;
}

void ConvertFrame(const Frame& frame, const ColourTable& palette, std::uint32_t* out, int pitchPixels) {
  const auto table = ArgbTable(palette);
  const std::uint8_t* in = frame.data();
  if constexpr (std::endian::native == std::endian::little) {
    // Every present converts the whole frame, so it goes eight pixels at a time: one 64-bit read
    // of colour numbers and four look-ups of two ready-made pixels each.
    std::array<std::uint64_t, 256> pairs{};
    for (std::size_t first = 0; first < 16; ++first) {
      for (std::size_t second = 0; second < 16; ++second) {
        pairs[first | (second << 4)] = table[first] | (std::uint64_t{table[second]} << 32);
      }
    }
    static_assert(kScreenWidth % 8 == 0);
    for (int y = 0; y < kScreenHeight; ++y) {
      std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitchPixels;
      for (int x = 0; x < kScreenWidth; x += 8) {
        std::uint64_t numbers;
        std::memcpy(&numbers, in + x, sizeof numbers);
        numbers &= 0x0f0f0f0f0f0f0f0fu;  // colour numbers are 0..15
        numbers |= numbers >> 4;         // each even byte now holds a pair: first | second << 4
        const std::uint64_t pixels[4] = {pairs[numbers & 0xff], pairs[(numbers >> 16) & 0xff],
                                         pairs[(numbers >> 32) & 0xff], pairs[(numbers >> 48) & 0xff]};
        std::memcpy(row + x, pixels, sizeof pixels);
      }
      in += kScreenWidth;
    }
  } else {
    for (int y = 0; y < kScreenHeight; ++y) {
      std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitchPixels;
      for (int x = 0; x < kScreenWidth; ++x) row[x] = table[in[x] & 15];
      in += kScreenWidth;
    }
  }
}
