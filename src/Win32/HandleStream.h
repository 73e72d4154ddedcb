#pragma once
// A stream over an open Win32 file handle.
#include <windows.h>

#include "System/Stream.h"

namespace zarno::win32 {

class HandleStream : public Stream {
 public:
  // Takes ownership of an open file handle.
  explicit HandleStream(HANDLE file) : file_(file) {}
  ~HandleStream() override;
  HandleStream(const HandleStream&) = delete;
  HandleStream& operator=(const HandleStream&) = delete;

  size_t Read(void* buffer, size_t n) override;
  size_t Write(const void* buffer, size_t n) override;
  void Seek(int64_t position) override;
  int64_t Position() const override;
  int64_t Size() const override;

 private:
  // Moves the file pointer (SetFilePointer, which every Windows has) and returns where it ends up.
  int64_t Move(int64_t distance, DWORD method) const;

  HANDLE file_;
};

}  // namespace zarno::win32
