/*
 * Builds the fast lookup: the constructor copies at most 256 entries and puts each entry's index
 * in its own 5-5-5 cell, unless an earlier entry already took that cell. Nearest scans every
 * entry, and on a tie it keeps the lowest index.
 */
#include "Imaging/ColorLookup.h"

#include <cstdlib>

namespace zarno {

namespace {
constexpr size_t kCacheCells = 32768;
}

TFastColorLookup::TFastColorLookup(const std::vector<uint32_t>& palette)
    : TColorLookup(int32_t(palette.size() < 256 ? palette.size() : 256)), cache_(kCacheCells, -1) {
  for (int32_t i = 0; i < colorCount_; ++i) {
    palette_[size_t(i)] = palette[size_t(i)];
    int16_t& cell = cache_[CellOf(palette_[size_t(i)])];
    if (cell < 0) cell = int16_t(i);
  }
}

int32_t TFastColorLookup::Nearest(uint32_t color) const {
  int32_t best = 0;
  // This is larger than the greatest possible distance of 3 * 255.
  int32_t bestDistance = 1 << 30;
  for (int32_t i = 0; i < colorCount_; ++i) {
    uint32_t entry = palette_[size_t(i)];
    int32_t distance = std::abs(int32_t(entry >> 16 & 255) - int32_t(color >> 16 & 255)) +
                       std::abs(int32_t(entry >> 8 & 255) - int32_t(color >> 8 & 255)) +
                       std::abs(int32_t(entry & 255) - int32_t(color & 255));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace zarno
