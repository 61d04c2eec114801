/*
 * Compares two frames tile by tile and turns the differences into a short list of rectangles.
 * FindChangedRegion takes a bit mask of changed columns for each tile row, from top to bottom, and
 * joins neighbouring bits into runs and matching runs into taller rectangles. CopyRegion then
 * brings the shown frame up to date from that same list, so it must run before either frame
 * changes again.
 */
#include "services/changed_region.h"

#include <cstring>

namespace {

constexpr int kTileColumns = kScreenWidth / kChangeTile;
constexpr int kTileRows = kScreenHeight / kChangeTile;
static_assert(kScreenWidth % kChangeTile == 0 && kScreenHeight % kChangeTile == 0);
static_assert(kTileColumns <= 64, "one bit per tile column");
// The 640 x 480 picture has 40 tile columns and 30 tile rows, so bits 0 to 39 are set.
constexpr std::uint64_t kAllColumns = (std::uint64_t{1} << kTileColumns) - 1;

// One bit for every tile column of the tile row `tileRow` in which some pixel differs.
std::uint64_t ChangedColumns(const std::uint8_t* now, const std::uint8_t* shown, int tileRow) {
  std::uint64_t columns = 0;
  for (int y = tileRow * kChangeTile; y < (tileRow + 1) * kChangeTile; ++y) {
    const std::uint8_t* a = now + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const std::uint8_t* b = shown + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    // Most rows of most presents are unchanged, and one comparison of the row says so.
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    for (int column = 0; column < kTileColumns; ++column) {
      const std::uint64_t bit = std::uint64_t{1} << column;
      // A column already marked needs no second comparison, since one differing pixel row marks
      // the whole tile.
      if ((columns & bit) == 0 && std::memcmp(a + column * kChangeTile, b + column * kChangeTile, kChangeTile) != 0)
        columns |= bit;
    }
    if (columns == kAllColumns) break;
  }
  return columns;
}

}  // namespace

void FindChangedRegion(const Frame& now, const std::uint8_t* shown, std::vector<PictureRect>& changed) {
  changed.clear();
  for (int tileRow = 0; tileRow < kTileRows; ++tileRow) {
    const std::uint64_t columns = ChangedColumns(now.data(), shown, tileRow);
    const int top = tileRow * kChangeTile;
    for (int column = 0; column < kTileColumns;) {
      if ((columns >> column & 1) == 0) {
        ++column;
        continue;
      }
      int end = column;
      while (end < kTileColumns && (columns >> end & 1) != 0) ++end;
      // Bits 2 and 3 set in tile row 5 give x 32, y 80, width 32 and height 16.
      const PictureRect run{column * kChangeTile, top, (end - column) * kChangeTile, kChangeTile};
      column = end;
      // A run under a rectangle of the same columns that reached down to this row makes it taller.
      bool grown = false;
      for (PictureRect& rect : changed) {
        // Tile rows come in downward order, so a rectangle can grow only if its bottom edge is
        // this row's top. The same two bits in tile row 6 turn height 16 into 32.
        if (rect.x == run.x && rect.width == run.width && rect.y + rect.height == top) {
          rect.height += kChangeTile;
          grown = true;
          break;
        }
      }
      if (grown) continue;
      // Growing is tried first, so a full list can still get taller; only a 33rd separate
      // rectangle switches to the whole picture.
      if (changed.size() == kMostChangedRects) {
        changed.assign(1, kWholePicture);
        return;
      }
      changed.push_back(run);
    }
  }
}

void CopyRegion(const Frame& now, std::uint8_t* shown, const std::vector<PictureRect>& changed) {
  for (const PictureRect& rect : changed) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      // Both frames have the same row layout, so one offset serves source and target.
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * kScreenWidth + rect.x;
      std::memcpy(shown + at, now.data() + at, static_cast<std::size_t>(rect.width));
    }
  }
}
