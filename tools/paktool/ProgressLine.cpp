/*
 * Counts the files and bytes done and, when the line is shown, rewrites one line in place after
 * each file by starting it with a carriage return; the destructor ends that line.
 */
#include "ProgressLine.h"

#include <unistd.h>

namespace zarno::paktool {

namespace {
// Inputs under 32 MiB show nothing, and neither does output that is no terminal.
constexpr int64_t kWorthShowing = 32 << 20;
constexpr int64_t kMiB = 1 << 20;
}  // namespace

ProgressLine::ProgressLine(int64_t totalBytes, size_t totalFiles)
    : ProgressLine(totalBytes, totalFiles, stderr, isatty(fileno(stderr))) {}

ProgressLine::ProgressLine(int64_t totalBytes, size_t totalFiles, std::FILE* out, bool terminal)
    : out_(out), shown_(terminal && totalBytes >= kWorthShowing), totalBytes_(totalBytes), totalFiles_(totalFiles) {}

ProgressLine::~ProgressLine() {
  if (shown_) std::fputc('\n', out_);
}

void ProgressLine::FileDone(int64_t bytes) {
  doneBytes_ += bytes;
  ++doneFiles_;
  if (!shown_) return;
  // Byte counts are whole MiB rounded down, so a 40 MiB total with 1.5 MiB done shows "1 of 40
  // MiB".
  std::fprintf(out_, "\r%zu of %zu files, %lld of %lld MiB", doneFiles_, totalFiles_,
               static_cast<long long>(doneBytes_ / kMiB), static_cast<long long>(totalBytes_ / kMiB));
  std::fflush(out_);
}

}  // namespace zarno::paktool
