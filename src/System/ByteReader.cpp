/*
 * Stores little-endian fields and implements the reader's bounds-checked step.
 */
#include "System/ByteReader.h"

#include "System/Errors.h"

namespace zarno {

void StoreLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void StoreLe32(uint8_t* p, uint32_t v) {
  StoreLe16(p, uint16_t(v));
  StoreLe16(p + 2, uint16_t(v >> 16));
}

const uint8_t* ByteReader::Bytes(size_t n) {
  if (n > Remaining()) ShortData();
  const uint8_t* p = data_ + position_;
  position_ += n;
  return p;
}

void ByteReader::ShortData() const {
  // A handler is expected to throw the format's own error; if it returns, StreamReadError is
  // raised anyway.
  if (onShortData_) onShortData_();
  throw StreamReadError();
}

}  // namespace zarno
