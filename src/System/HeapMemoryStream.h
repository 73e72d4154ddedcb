/*
 * Declares Stream's read, write and seek, plus direct access to the bytes, their size and
 * capacity, and saving through the host services. Size never exceeds capacity. Memory is null
 * until the first growth and may move whenever the buffer grows, so a pointer taken earlier must
 * not be kept across writes.
 */
#pragma once
// A growable byte buffer with a position, taken from the ordinary heap in
// 32 KiB steps.
#include <string>

#include "System/Stream.h"

namespace zarno {

class SystemServices;

class THeapMemoryStream : public Stream {
 public:
  THeapMemoryStream() = default;
  ~THeapMemoryStream() override;
  THeapMemoryStream(const THeapMemoryStream&) = delete;
  THeapMemoryStream& operator=(const THeapMemoryStream&) = delete;

  size_t Read(void* buffer, size_t n) override;
  size_t Write(const void* buffer, size_t n) override;
  void Seek(int64_t position) override;
  int64_t Position() const override { return position_; }
  int64_t Size() const override { return int64_t(size_); }

  void SetSize(size_t size);
  uint8_t* Memory() { return memory_; }
  const uint8_t* Memory() const { return memory_; }
  size_t Capacity() const { return capacity_; }
  void SaveToFile(SystemServices& services, const std::string& path) const;

 private:
  void SetCapacity(size_t capacity);

  uint8_t* memory_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t position_ = 0;
};

}  // namespace zarno
