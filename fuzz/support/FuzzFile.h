#pragma once
// Readers that take a path get the fuzzer's bytes through one file per process.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zarno::fuzz {

// A host path, which the host services pass through unchanged.
inline const std::string& FuzzFile(const char* extension) {
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("zarno-fuzz-" + std::to_string(getpid()) + extension))
                                      .string();
  return path;
}

inline void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace zarno::fuzz
