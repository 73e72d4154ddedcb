// Extraction speed of a package of about 200 MB, beside a plain copy of the
// same bytes and beside bare LZO1X decompression from memory.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "InstallPak/Lzo.h"
#include "InstallPak/Pak.h"
#include "InstallPak/PakWriter.h"
#include "System/FileStream.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace zarno;

namespace {

constexpr size_t kEntrySize = 10 << 20;
constexpr int kEntriesPerForm = 15;

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<Stream> Create(const fs::path& path) {
  return std::make_unique<FileStream>(std::fopen(path.string().c_str(), "wb"));
}

// A plain copy of `bytes` bytes from `offset` in one file to a new file, in 256 KiB pieces.
void PlainCopy(const fs::path& from, int64_t offset, size_t bytes, const fs::path& to) {
  std::FILE* in = std::fopen(from.string().c_str(), "rb");
  std::FILE* out = std::fopen(to.string().c_str(), "wb");
  std::fseek(in, long(offset), SEEK_SET);
  std::vector<char> buffer(262144);
  while (bytes > 0) {
    size_t n = std::fread(buffer.data(), 1, std::min(bytes, buffer.size()), in);
    if (n == 0) break;
    std::fwrite(buffer.data(), 1, n, out);
    bytes -= n;
  }
  std::fclose(in);
  std::fclose(out);
}

// The best of a few runs, as other work on the machine only ever slows one
// down. Every run writes new files: overwriting makes the file system write
// the old ones out first.
double BestSeconds(const fs::path& outputs, const std::function<void()>& work) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    fs::remove_all(outputs);
    fs::create_directories(outputs);
    best = std::min(best, Seconds(work));
  }
  return best;
}

void PrintRate(const char* what, double megabytes, double seconds) {
  std::printf("  %-44s %8.1f MB/s\n", what, megabytes / seconds);
}

}  // namespace

int main() {
  test::TempFolder folder;
  const fs::path pakPath = folder / "bench.pak";
  std::vector<std::vector<uint8_t>> streams;  // the compressed entries' LZO streams, for the bare decoder
  size_t rawBytes = 0, textBytes = 0;
  {
    auto out = Create(pakPath);
    PakWriter writer(*out);
    for (int i = 0; i < kEntriesPerForm; ++i) {
      writer.Add("RAW" + std::to_string(i) + ".ZIP", test::RandomBytes(kEntrySize, unsigned(i)), 0);
      const auto text = test::TextLikeBytes(kEntrySize, unsigned(i));
      streams.push_back(Lzo1xCompress(text.data(), text.size()));
      writer.AddStored("TEXT" + std::to_string(i) + ".TXT", CompressedEntry(text), 0);
      rawBytes += kEntrySize;
      textBytes += kEntrySize;
    }
    writer.Finish();
  }
  std::printf("package of %.1f MB: %d raw entries and %d compressed text-like entries of %zu MB each\n",
              double(fs::file_size(pakPath)) / 1e6, kEntriesPerForm, kEntriesPerForm, kEntrySize >> 20);
  PlainCopy(pakPath, 0, fs::file_size(pakPath), folder / "warm");  // bring the file into the page cache

  HostServices services;
  TPak pak(services, pakPath.string());
  const double rawMB = double(rawBytes) / 1e6, textMB = double(textBytes) / 1e6;

  // Every measurement writes each entry's content to a file of its own.
  const fs::path outputs = folder / "out";
  auto out = [&](int32_t i) { return outputs / std::to_string(i); };
  const double copy = BestSeconds(outputs, [&] {
    for (int32_t i = 1; i <= pak.Count; i += 2)
      PlainCopy(pakPath, pak.Entry(i).Offset, size_t(pak.Entry(i).StoredSize), out(i));
  });
  const double raw = BestSeconds(outputs, [&] {
    for (int32_t i = 1; i <= pak.Count; i += 2) {
      auto file = Create(out(i));
      pak.ExtractTo(i, *file);
    }
  });
  std::vector<uint8_t> decoded(kEntrySize);
  const double bare = BestSeconds(outputs, [&] {
    for (const auto& s : streams) Lzo1xDecompress(s.data(), s.size(), decoded.data(), decoded.size());
  });
  const double compressed = BestSeconds(outputs, [&] {
    for (int32_t i = 2; i <= pak.Count; i += 2) {
      auto file = Create(out(i));
      pak.ExtractTo(i, *file);
    }
  });

  PrintRate("plain file copy", rawMB, copy);
  PrintRate("raw extraction (ExtractTo a file)", rawMB, raw);
  PrintRate("bare liblzo2 decompression in memory", textMB, bare);
  PrintRate("compressed extraction (ExtractTo a file)", textMB, compressed);
  std::printf("ratios: raw/copy %.2f (aim 0.90), compressed/liblzo2 %.2f (aim 0.80)\n", copy / raw, bare / compressed);
  return 0;
}
