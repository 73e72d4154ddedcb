/*
 * Reads a file completely: opens it through the services, sizes the buffer from the stream's size,
 * then fills it exactly.
 */
#include "System/WholeFile.h"

namespace zarno {

std::vector<uint8_t> ReadWholeFile(SystemServices& services, const std::string& path) {
  auto stream = services.OpenRead(path);
  std::vector<uint8_t> bytes(size_t(stream->Size()));
  stream->ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace zarno
