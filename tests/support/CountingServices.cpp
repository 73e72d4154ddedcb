/*
 * Wraps every stream opened for reading in a CountingStream that adds to the ReadCounts of its
 * path. CountingServices keeps those counts by upper-cased path. Totals sums the files a filter
 * accepts, and ModelledCdSeconds turns a sum into time on a drive. Writes and other calls pass
 * straight through, uncounted.
 */
#include "support/CountingServices.h"

#include <algorithm>
#include <cctype>

namespace zarno::test {

namespace {

// Every open starts with the head elsewhere: the first read moves it. A read
// that continues where the previous one ended costs no move.
class CountingStream : public Stream {
 public:
  CountingStream(std::unique_ptr<Stream> inner, ReadCounts& counts) : inner_(std::move(inner)), counts_(counts) {}

  size_t Read(void* buffer, size_t n) override {
    const int64_t position = inner_->Position();
    // headAt_ starts at -1, so the first read after an open always counts a seek. A read starting
    // where the previous one ended counts none, while a Seek call alone counts nothing.
    if (position != headAt_) ++counts_.seeks;
    const size_t got = inner_->Read(buffer, n);
    ++counts_.reads;
    counts_.bytes += int64_t(got);
    headAt_ = position + int64_t(got);
    return got;
  }
  size_t Write(const void* buffer, size_t n) override { return inner_->Write(buffer, n); }
  void Seek(int64_t position) override { inner_->Seek(position); }
  int64_t Position() const override { return inner_->Position(); }
  int64_t Size() const override { return inner_->Size(); }

 private:
  std::unique_ptr<Stream> inner_;
  ReadCounts& counts_;
  int64_t headAt_ = -1;
};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

}  // namespace

ReadCounts& ReadCounts::operator+=(const ReadCounts& other) {
  opens += other.opens;
  seeks += other.seeks;
  reads += other.reads;
  bytes += other.bytes;
  return *this;
}

double ModelledCdSeconds(const ReadCounts& counts) {
  // For example, 10 seeks and 3,600,000 bytes give 1.0 + 1.0 = 2.0 seconds.
  return double(counts.seeks) * 0.100 + double(counts.bytes) / 3.6e6;
}

std::unique_ptr<Stream> CountingServices::OpenRead(const std::string& path) {
  auto inner = HostServices::OpenRead(path);
  // Paths that differ only in letter case share one entry. operator[] creates zero counts at the
  // first open of a path.
  ReadCounts& counts = perFile_[Upper(path)];
  ++counts.opens;
  return std::make_unique<CountingStream>(std::move(inner), counts);
}

ReadCounts CountingServices::Totals(const std::function<bool(const std::string&)>& filter) const {
  ReadCounts sum;
  for (const auto& [path, counts] : perFile_)
    if (!filter || filter(path)) sum += counts;
  return sum;
}

}  // namespace zarno::test
