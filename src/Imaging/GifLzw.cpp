#include "Imaging/GifLzw.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "Imaging/GifErrors.h"

namespace zarno {

namespace {

constexpr int32_t kMaxCodeSize = 12;
constexpr uint32_t kTableSize = 1u << kMaxCodeSize;

// The string table: each code is its prefix code plus one byte. Every string
// also sits in the output already, where the prefix's string was written and
// one byte further, so it is copied from there; only at the end of the image,
// where output is dropped, it is built from the prefix chain on the stack.
struct LzwTable {
  uint16_t prefix[kTableSize];
  uint8_t suffix[kTableSize];
  uint8_t first[kTableSize];
  uint16_t length[kTableSize];
  uint64_t origin[kTableSize];  // output position of the string
  uint8_t stack[kTableSize];
};

// Strings up to this length are copied as one block, which may write past the
// string; the bytes beyond are overwritten by the next strings or cleared.
constexpr size_t kBlock = 16;

class BitSource {
 public:
  BitSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t Take(int32_t bits) {
    size_t at = size_t(position_ >> 3);
    uint32_t window;
    if (std::endian::native == std::endian::little && at + 4 <= size_) {
      std::memcpy(&window, data_ + at, 4);
    } else {
      window = 0;
      for (size_t i = 0; i < 4 && at + i < size_; ++i) window |= uint32_t(data_[at + i]) << (8 * i);
    }
    uint32_t code = (window >> (position_ & 7)) & ((1u << bits) - 1);
    position_ += uint64_t(bits);
    return code;
  }

  bool UsedUp() const { return position_ >= uint64_t(size_) * 8; }

 private:
  const uint8_t* data_;
  size_t size_;
  uint64_t position_ = 0;  // in bits
};

class LzwDecoder {
 public:
  LzwDecoder(int32_t minimumCodeSize, uint8_t* out, size_t count)
      : table_(std::make_unique<LzwTable>()),
        minimumCodeSize_(minimumCodeSize),
        clear_(1u << minimumCodeSize),
        out_(out),
        count_(count) {
    for (uint32_t c = 0; c < clear_; ++c) {
      table_->suffix[c] = table_->first[c] = uint8_t(c);
      table_->length[c] = 1;
    }
    Reset();
  }

  void Run(BitSource& bits) {
    const uint32_t end = clear_ + 1;
    bool expectFirst = true;
    uint32_t previous = 0;
    do {
      uint32_t code = bits.Take(codeSize_);
      if (code == clear_) {
        Reset();
        expectFirst = true;
      } else if (expectFirst) {
        if (code == end) RaiseGifError(kGifBadLzwData);
        if (code >= freeCode_) code = 0;
        Emit(code);
        previous = code;
        expectFirst = false;
      } else if (code == end) {
        return;
      } else if (code < freeCode_) {
        uint64_t previousAt = last_;
        Emit(code);
        Add(previous, table_->first[code], previousAt);
        previous = code;
      } else if (code == freeCode_) {
        Add(previous, table_->first[previous], last_);
        Emit(code);
        previous = code;
      } else {
        RaiseGifError(kGifBadLzwData);
      }
    } while (!bits.UsedUp());
  }

  // Clears what the last block copy wrote past the final string.
  void Finish() {
    if (position_ < count_)
      std::memset(out_ + size_t(position_), 0, size_t(std::min<uint64_t>(kBlock, count_ - position_)));
  }

 private:
  void Reset() {
    codeSize_ = minimumCodeSize_ + 1;
    freeCode_ = clear_ + 2;
  }

  void Add(uint32_t prefix, uint8_t byte, uint64_t prefixAt) {
    if (freeCode_ >= kTableSize) return;
    table_->origin[freeCode_] = prefixAt;
    table_->prefix[freeCode_] = uint16_t(prefix);
    table_->suffix[freeCode_] = byte;
    table_->first[freeCode_] = table_->first[prefix];
    table_->length[freeCode_] = uint16_t(table_->length[prefix] + 1);
    ++freeCode_;
    if (freeCode_ >= (1u << codeSize_) && codeSize_ < kMaxCodeSize) ++codeSize_;
  }

  // Writes the string of a code at the output position.
  void Emit(uint32_t code) {
    last_ = position_;
    if (code < clear_) {
      if (position_ < count_) out_[size_t(position_)] = uint8_t(code);
      ++position_;
      return;
    }
    size_t length = table_->length[code];
    uint64_t from = table_->origin[code];
    if (from + length <= count_ && position_ + length <= count_) {
      Copy(size_t(from), length);
    } else if (position_ < count_) {
      WriteBackwards(code, table_->stack + length);
      std::memcpy(out_ + size_t(position_), table_->stack, size_t(std::min<uint64_t>(length, count_ - position_)));
    }
    position_ += length;
  }

  void Copy(size_t from, size_t length) {
    uint8_t* to = out_ + size_t(position_);
    const uint8_t* source = out_ + from;
    if (from + length > position_) {
      // The code just being defined: its last byte is its own first byte.
      for (size_t i = 0; i < length; ++i) to[i] = source[i];
    } else if (length <= kBlock && position_ + kBlock <= count_) {
      uint8_t block[kBlock];
      std::memcpy(block, source, kBlock);
      std::memcpy(to, block, kBlock);
    } else {
      std::memcpy(to, source, length);
    }
  }

  void WriteBackwards(uint32_t code, uint8_t* end) {
    while (code >= clear_) {
      *--end = table_->suffix[code];
      code = table_->prefix[code];
    }
    *--end = uint8_t(code);
  }

  std::unique_ptr<LzwTable> table_;
  int32_t minimumCodeSize_;
  uint32_t clear_;
  int32_t codeSize_ = 0;
  uint32_t freeCode_ = 0;
  uint8_t* out_;
  uint64_t count_;
  // 64 bits: output past the image is counted, and may exceed 4 GB.
  uint64_t position_ = 0;
  uint64_t last_ = 0;  // where the previous string was written
};

}  // namespace

void DecodeGifLzw(const uint8_t* data, size_t size, int32_t minimumCodeSize, uint8_t* out, size_t count) {
  if (minimumCodeSize < 0 || minimumCodeSize + 1 > kMaxCodeSize) RaiseGifError(kGifBadCodeSize);
  BitSource bits(data, size);
  LzwDecoder decoder(minimumCodeSize, out, count);
  decoder.Run(bits);
  decoder.Finish();
}

}  // namespace zarno
