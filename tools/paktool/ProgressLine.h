#pragma once
// A line on the terminal that counts the files and bytes done, for inputs
// large enough to make someone wait; nothing when stderr is no terminal.
#include <cstddef>
#include <cstdint>

namespace zarno::paktool {

class ProgressLine {
 public:
  ProgressLine(int64_t totalBytes, size_t totalFiles);
  ~ProgressLine();
  void FileDone(int64_t bytes);

 private:
  bool shown_;
  int64_t totalBytes_, doneBytes_ = 0;
  size_t totalFiles_, doneFiles_ = 0;
};

}  // namespace zarno::paktool
