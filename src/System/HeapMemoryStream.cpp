/*
 * Implements the growable buffer: a write extends the size and, past the capacity, grows the block
 * with realloc in whole 32 KiB steps. Reads stop at the size, and Seek accepts any non-negative
 * position.
 */
#include "System/HeapMemoryStream.h"

#include <cstdlib>
#include <cstring>

#include "System/Errors.h"
#include "System/SystemServices.h"

namespace zarno {

namespace {
constexpr size_t kGrowStep = 32768;
}

THeapMemoryStream::~THeapMemoryStream() { std::free(memory_); }

void THeapMemoryStream::SetCapacity(size_t capacity) {
  if (capacity == 0) {
    std::free(memory_);
    memory_ = nullptr;
    capacity_ = 0;
    return;
  }
  // Any request other than the current size rounds up to a multiple of 32 KiB, so 40000 becomes
  // 65536; the first check keeps that sum from overflowing.
  if (capacity != size_) {
    if (capacity > SIZE_MAX - kGrowStep) throw SetupError("Out of memory while expanding memory stream");
    capacity = (capacity + kGrowStep - 1) / kGrowStep * kGrowStep;
  }
  auto* grown = static_cast<uint8_t*>(std::realloc(memory_, capacity));
  if (!grown) throw SetupError("Out of memory while expanding memory stream");
  memory_ = grown;
  capacity_ = capacity;
}

void THeapMemoryStream::SetSize(size_t size) {
  // Shrinking to a non-zero size keeps the block, and only zero frees it; the position is then
  // pulled back so it never lies past the new end.
  if (size > capacity_ || size == 0) SetCapacity(size);
  size_ = size;
  if (position_ > size_) position_ = size_;
}

size_t THeapMemoryStream::Read(void* buffer, size_t n) {
  // A position past the end, which Seek allows, reads nothing.
  size_t available = position_ < size_ ? size_ - position_ : 0;
  if (n > available) n = available;
  if (n) std::memcpy(buffer, memory_ + position_, n);
  position_ += n;
  return n;
}

size_t THeapMemoryStream::Write(const void* buffer, size_t n) {
  if (n == 0) return 0;
  size_t end = position_ + n;
  // A write after a seek past the end grows the buffer to cover the gap as well.
  if (end > capacity_) SetCapacity(end);
  if (end > size_) size_ = end;
  std::memcpy(memory_ + position_, buffer, n);
  position_ = end;
  return n;
}

void THeapMemoryStream::Seek(int64_t position) {
  if (position < 0) throw StreamReadError("Stream seek error");
  position_ = size_t(position);
}

void THeapMemoryStream::SaveToFile(SystemServices& services, const std::string& path) const {
  services.CreateFile(path)->WriteBuffer(memory_, size_);
}

}  // namespace zarno
