/*
 * Gives every command one shared HostServices, created on first use, and helpers built on it that
 * read or write a whole file.
 */
#include "ToolFiles.h"

#include "System/WholeFile.h"

namespace zarno::paktool {

HostServices& Services() {
  static HostServices services;
  return services;
}

std::vector<uint8_t> ReadWhole(const std::string& path) { return ReadWholeFile(Services(), path); }

void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  Services().CreateFile(path)->WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace zarno::paktool
