#pragma once
// Little-endian fields of bytes held in memory. Every file format the setup
// reads goes through these, so that a bounds check is written once.
#include <cstddef>
#include <cstdint>

namespace zarno {

// Whether `size` bytes from `offset` lie within `total` bytes; no sum is
// formed, so values read from a damaged file cannot wrap around.
constexpr bool Fits(uint64_t offset, uint64_t size, uint64_t total) {
  return offset <= total && size <= total - offset;
}

constexpr uint16_t LoadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
constexpr uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void StoreLe16(uint8_t* p, uint16_t v);
void StoreLe32(uint8_t* p, uint32_t v);

// Reads fields one after the other. A field cut short by the end of the data
// calls the reader's handler, which raises the format's own error; the
// default raises "Stream read error".
class ByteReader {
 public:
  using ShortDataHandler = void (*)();

  ByteReader(const uint8_t* data, size_t size, ShortDataHandler onShortData = nullptr)
      : data_(data), size_(size), onShortData_(onShortData) {}

  bool AtEnd() const { return position_ >= size_; }
  size_t Remaining() const { return size_ - position_; }
  size_t Position() const { return position_; }

  uint8_t Byte() { return *Bytes(1); }
  uint16_t Le16() { return LoadLe16(Bytes(2)); }
  uint32_t Le32() { return LoadLe32(Bytes(4)); }
  // The next n bytes, which must all be there.
  const uint8_t* Bytes(size_t n);

 private:
  [[noreturn]] void ShortData() const;

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  ShortDataHandler onShortData_;
};

}  // namespace zarno
