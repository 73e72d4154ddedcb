/*
 * Builds exact-size reads and writes on the stream's Read and Write, throwing when fewer bytes
 * move; 32-bit fields are little-endian.
 */
#include "System/Stream.h"

#include "System/ByteReader.h"
#include "System/Errors.h"

namespace zarno {

void Stream::ReadBuffer(void* buffer, size_t n) {
  // A zero length never reaches Read and never throws.
  if (n != 0 && Read(buffer, n) != n) throw StreamReadError();
}

void Stream::WriteBuffer(const void* buffer, size_t n) {
  if (n != 0 && Write(buffer, n) != n) throw StreamWriteError();
}

uint8_t Stream::ReadByte() {
  uint8_t v;
  ReadBuffer(&v, 1);
  return v;
}

uint32_t Stream::ReadLe32() {
  uint8_t field[4];
  ReadBuffer(field, 4);
  return LoadLe32(field);
}

void Stream::WriteLe32(uint32_t v) {
  uint8_t field[4];
  StoreLe32(field, v);
  WriteBuffer(field, 4);
}

}  // namespace zarno
