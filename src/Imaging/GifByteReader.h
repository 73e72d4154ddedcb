#pragma once
// Reads the fields of a GIF file held in memory. Fixed fields cut short by
// the end of the data are "Unexpected end of file"; a block-length byte at
// the end counts as 0, which ends the block.
#include <cstddef>
#include <cstdint>

#include "Imaging/GifErrors.h"

namespace zarno {

class GifByteReader {
 public:
  GifByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return position_ >= size_; }
  size_t Remaining() const { return size_ - position_; }

  uint8_t LengthByte() { return AtEnd() ? 0 : data_[position_++]; }

  uint8_t Byte() {
    Need(1);
    return data_[position_++];
  }

  uint16_t Word() {
    Need(2);
    uint16_t v = uint16_t(data_[position_] | data_[position_ + 1] << 8);
    position_ += 2;
    return v;
  }

  // The next n bytes, which must all be there.
  const uint8_t* Bytes(size_t n) {
    Need(n);
    const uint8_t* p = data_ + position_;
    position_ += n;
    return p;
  }

 private:
  void Need(size_t n) const {
    if (n > Remaining()) RaiseGifError(kGifUnexpectedEnd);
  }

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace zarno
