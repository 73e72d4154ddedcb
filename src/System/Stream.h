#pragma once
// A byte stream with a position: package files, created files and memory buffers.
#include <cstddef>
#include <cstdint>

namespace zarno {

class Stream {
 public:
  virtual ~Stream() = default;
  // Reads or writes up to n bytes at the position; returns how many moved.
  virtual size_t Read(void* buffer, size_t n) = 0;
  virtual size_t Write(const void* buffer, size_t n) = 0;
  virtual void Seek(int64_t position) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;

  // Exactly n bytes or "Stream read error" / "Stream write error".
  void ReadBuffer(void* buffer, size_t n);
  void WriteBuffer(const void* buffer, size_t n);

  // Fields of the setup's files, which are little-endian whatever the host.
  uint8_t ReadByte();
  uint32_t ReadLe32();
  void WriteByte(uint8_t v) { WriteBuffer(&v, 1); }
  void WriteLe32(uint32_t v);
};

}  // namespace zarno
