#include "System/Stream.h"

#include "System/Errors.h"

namespace zarno {

void Stream::ReadBuffer(void* buffer, size_t n) {
  if (n != 0 && Read(buffer, n) != n) throw SetupError("Stream read error");
}

void Stream::WriteBuffer(const void* buffer, size_t n) {
  if (n != 0 && Write(buffer, n) != n) throw SetupError("Stream write error");
}

}  // namespace zarno
