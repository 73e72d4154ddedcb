/*
 * Wraps a C FILE with 64-bit seeks and tracks the position itself: the position grows by the bytes
 * actually read or written and is set on each seek.
 */
#include "System/FileStream.h"

#include "System/Errors.h"

namespace zarno {

namespace {
int SeekTo(std::FILE* f, int64_t pos, int whence) {
#ifdef _WIN32
  return _fseeki64(f, pos, whence);
#else
  return fseeko(f, off_t(pos), whence);
#endif
}
int64_t Tell(std::FILE* f) {
#ifdef _WIN32
  return _ftelli64(f);
#else
  return int64_t(ftello(f));
#endif
}
}  // namespace

// The starting position is taken from the file, so a file handed over at an offset keeps that
// offset.
FileStream::FileStream(std::FILE* file) : file_(file), position_(Tell(file)) {}

FileStream::~FileStream() { std::fclose(file_); }

size_t FileStream::Read(void* buffer, size_t n) {
  const size_t done = std::fread(buffer, 1, n, file_);
  position_ += int64_t(done);
  return done;
}

size_t FileStream::Write(const void* buffer, size_t n) {
  const size_t done = std::fwrite(buffer, 1, n, file_);
  position_ += int64_t(done);
  return done;
}

void FileStream::Seek(int64_t position) {
  if (position < 0 || SeekTo(file_, position, SEEK_SET) != 0) throw StreamReadError("Stream seek error");
  position_ = position;
}

// Measures the size by seeking to the end and then back to the earlier offset, so the tracked
// position stays as it was.
int64_t FileStream::Size() const {
  int64_t here = Tell(file_);
  SeekTo(file_, 0, SEEK_END);
  int64_t size = Tell(file_);
  SeekTo(file_, here, SEEK_SET);
  return size;
}

}  // namespace zarno
