#pragma once
// Maps a colour (red << 16 | green << 8 | blue) to the index of a palette entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarno {

class TColorLookup {
 public:
  explicit TColorLookup(int32_t colorCount) : colorCount_(colorCount) {}
  virtual ~TColorLookup() = default;
  virtual int32_t Map(uint32_t color) = 0;
  virtual uint32_t Color(int32_t index) const = 0;

 protected:
  int32_t colorCount_;
};

// Nearest colour by the sum of channel differences, remembered per 5-5-5 cell:
// colours sharing a cell get the answer found for the first of them.
class TFastColorLookup final : public TColorLookup {
 public:
  // Uses at most the first 256 entries.
  explicit TFastColorLookup(const std::vector<uint32_t>& palette);

  int32_t Map(uint32_t color) override {
    int16_t& cell = cache_[CellOf(color)];
    if (cell < 0) cell = int16_t(Nearest(color));
    return cell;
  }
  uint32_t Color(int32_t index) const override { return palette_[size_t(index)]; }

 private:
  static uint32_t CellOf(uint32_t color) {
    return (color & 0xF8) << 7 | (color & 0xF800) >> 6 | (color & 0xF80000) >> 19;
  }
  int32_t Nearest(uint32_t color) const;

  std::array<uint32_t, 256> palette_{};
  std::vector<int16_t> cache_;
};

}  // namespace zarno
