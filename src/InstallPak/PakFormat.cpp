#include "InstallPak/PakFormat.h"

#include <array>

namespace zarno {

namespace {
// Two periods of the mask, so that a whole period can be read from any phase.
constexpr std::array<uint8_t, 512> BuildMaskRun() {
  std::array<uint8_t, 512> run{};
  for (size_t i = 0; i < run.size(); ++i) run[i] = EntryMask(i);
  return run;
}
constexpr std::array<uint8_t, 512> kMaskRun = BuildMaskRun();
}  // namespace

void ApplyEntryMask(uint8_t* bytes, size_t n, uint64_t distance) {
  const uint8_t* mask = kMaskRun.data() + distance % 256;
  size_t i = 0;
  // Whole periods in fixed-length loops that the compiler turns into vector code.
  for (; i + 256 <= n; i += 256)
    for (size_t j = 0; j < 256; ++j) bytes[i + j] ^= mask[j];
  for (size_t j = 0; i + j < n; ++j) bytes[i + j] ^= mask[j];
}

}  // namespace zarno
