/*
 * Implements a Stream over a Win32 file handle that it owns and closes on destruction. Reads and
 * writes report the bytes done, or zero on failure. Positions are 64-bit values split into halves
 * for SetFilePointer.
 */
#include "Win32/HandleStream.h"

#include "System/Errors.h"

namespace zarno::win32 {

HandleStream::~HandleStream() { CloseHandle(file_); }

size_t HandleStream::Read(void* buffer, size_t n) {
  DWORD done = 0;
  return ReadFile(file_, buffer, DWORD(n), &done, nullptr) ? done : 0;
}

size_t HandleStream::Write(const void* buffer, size_t n) {
  DWORD done = 0;
  return WriteFile(file_, buffer, DWORD(n), &done, nullptr) ? done : 0;
}

int64_t HandleStream::Move(int64_t distance, DWORD method) const {
  LONG high = LONG(distance >> 32);
  // Clearing the error first tells a real failure apart from a position whose low half happens to
  // be 0xFFFFFFFF.
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(file_, LONG(distance & 0xFFFFFFFF), &high, method);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return -1;
  // Example: high 1 and low 0x10 give 0x100000010.
  return int64_t(uint64_t(uint32_t(high)) << 32 | low);
}

void HandleStream::Seek(int64_t position) {
  // A failed move (-1) or a pointer that lands anywhere but the requested position throws.
  if (position < 0 || Move(position, FILE_BEGIN) != position) throw StreamReadError("Stream seek error");
}

int64_t HandleStream::Position() const { return Move(0, FILE_CURRENT); }

int64_t HandleStream::Size() const {
  DWORD high = 0;
  const DWORD low = GetFileSize(file_, &high);
  return int64_t(uint64_t(high) << 32 | low);
}

}  // namespace zarno::win32
