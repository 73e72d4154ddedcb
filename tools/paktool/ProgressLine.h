#pragma once
// A line on the terminal that counts the files and bytes done, for inputs
// large enough to make someone wait; nothing when the output is no terminal.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace zarno::paktool {

class ProgressLine {
 public:
  // On stderr when it is a terminal.
  ProgressLine(int64_t totalBytes, size_t totalFiles);
  ProgressLine(int64_t totalBytes, size_t totalFiles, std::FILE* out, bool terminal);
  ~ProgressLine();
  void FileDone(int64_t bytes);

 private:
  std::FILE* out_;
  bool shown_;
  int64_t totalBytes_, doneBytes_ = 0;
  size_t totalFiles_, doneFiles_ = 0;
};

}  // namespace zarno::paktool
