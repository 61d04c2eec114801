#include "services/frame_conversion.h"

#include <algorithm>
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

namespace {

template <class Pixel>
std::array<Pixel, 16> Narrow(const std::array<std::uint32_t, 16>& table) {
  std::array<Pixel, 16> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<Pixel>(table[i]);
  return pixels;
}

// A whole-number factor: every picture pixel becomes a factor x factor block. Each picture row is
// turned into its first drawable row, which is then copied into the rows below it. A factor known
// at compile time (`Factor` > 0) lets the inner loop unroll.
template <int Factor, class Pixel>
void ScaleWhole(const Frame& frame, const std::array<Pixel, 16>& table, const PictureFit& fit, int runtimeFactor,
                const PictureRect& rect, Pixel* out, std::ptrdiff_t pitch) {
  const int factor = Factor > 0 ? Factor : runtimeFactor;
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width * factor) * sizeof(Pixel);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    Pixel* row = out + static_cast<std::ptrdiff_t>(fit.top + y * factor) * pitch + fit.left + rect.x * factor;
    const std::uint8_t* numbers = frame.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth + rect.x;
    Pixel* at = row;
    for (int x = 0; x < rect.width; ++x) {
      const Pixel pixel = table[numbers[x] & 15];
      for (int k = 0; k < factor; ++k) *at++ = pixel;
    }
    for (int k = 1; k < factor; ++k) std::memcpy(row + k * pitch, row, rowBytes);
  }
}

// A picture shrunk into a small drawable: every drawable pixel shows the picture pixel it falls on.
template <class Pixel>
void ScaleDown(const Frame& frame, const std::array<Pixel, 16>& table, const PictureFit& fit, const PictureRect& rect,
               Pixel* out, std::ptrdiff_t pitch) {
  const PictureRect target = fit.Covering(rect);
  if (target.width <= 0 || target.height <= 0) return;
  // A shrunk picture is never wider than the picture itself.
  std::array<std::uint16_t, kScreenWidth> sourceColumn{};
  for (int i = 0; i < target.width; ++i)
    sourceColumn[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>((target.x + i - fit.left) * kScreenWidth / fit.width);
  for (int dy = target.y; dy < target.y + target.height; ++dy) {
    Pixel* row = out + static_cast<std::ptrdiff_t>(dy) * pitch + target.x;
    const int source = (dy - fit.top) * kScreenHeight / fit.height;
    const std::uint8_t* numbers = frame.data() + static_cast<std::ptrdiff_t>(source) * kScreenWidth;
    for (int i = 0; i < target.width; ++i) row[i] = table[numbers[sourceColumn[static_cast<std::size_t>(i)]] & 15];
  }
}

template <class Pixel>
void ScaleAny(const Frame& frame, const std::array<std::uint32_t, 16>& table32, const PictureFit& fit,
              const PictureRect& rect, Pixel* out, int pitch) {
  const auto table = Narrow<Pixel>(table32);
  switch (fit.WholeFactor()) {
    case 0: ScaleDown(frame, table, fit, rect, out, pitch); break;
    case 1: ScaleWhole<1>(frame, table, fit, 1, rect, out, pitch); break;
    case 2: ScaleWhole<2>(frame, table, fit, 2, rect, out, pitch); break;
    case 3: ScaleWhole<3>(frame, table, fit, 3, rect, out, pitch); break;
    case 4: ScaleWhole<4>(frame, table, fit, 4, rect, out, pitch); break;
    default: ScaleWhole<0>(frame, table, fit, fit.WholeFactor(), rect, out, pitch); break;
  }
}

}  // namespace

void ScaleRect(const Frame& frame, const std::array<std::uint32_t, 16>& table, const PictureFit& fit,
               const PictureRect& rect, std::uint32_t* out, int pitch) {
  ScaleAny(frame, table, fit, rect, out, pitch);
}

void ScaleRect(const Frame& frame, const std::array<std::uint32_t, 16>& table, const PictureFit& fit,
               const PictureRect& rect, std::uint16_t* out, int pitch) {
  ScaleAny(frame, table, fit, rect, out, pitch);
}
