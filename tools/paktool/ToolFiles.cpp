#include "ToolFiles.h"

namespace zarno::paktool {

HostServices& Services() {
  static HostServices services;
  return services;
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
  auto stream = Services().OpenRead(path);
  std::vector<uint8_t> bytes(size_t(stream->Size()));
  stream->ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  Services().CreateFile(path)->WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace zarno::paktool
