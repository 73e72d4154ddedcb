#pragma once
// A stream over a C file, for the host services and the tools.
#include <cstdio>
#include <string>

#include "System/Stream.h"

namespace zarno {

class FileStream : public Stream {
 public:
  // Takes ownership of an open file.
  explicit FileStream(std::FILE* file);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  size_t Read(void* buffer, size_t n) override;
  size_t Write(const void* buffer, size_t n) override;
  void Seek(int64_t position) override;
  int64_t Position() const override { return position_; }
  int64_t Size() const override;

 private:
  std::FILE* file_;
  int64_t position_;  // kept here, as asking the C library may cost a system call
};

}  // namespace zarno
