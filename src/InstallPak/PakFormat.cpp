#include "InstallPak/PakFormat.h"

#include <array>
#include <cstring>

namespace zarno {

namespace {
// Two periods of the mask plus a word, so that any phase can be read as words.
constexpr std::array<uint8_t, 520> BuildMaskRun() {
  std::array<uint8_t, 520> run{};
  for (size_t i = 0; i < run.size(); ++i) run[i] = EntryMask(i);
  return run;
}
constexpr std::array<uint8_t, 520> kMaskRun = BuildMaskRun();
}  // namespace

void ApplyEntryMask(uint8_t* bytes, size_t n, uint64_t distance) {
  size_t phase = size_t(distance % 256);
  size_t i = 0;
  while (i + 8 <= n) {
    uint64_t word, mask;
    std::memcpy(&word, bytes + i, 8);
    std::memcpy(&mask, kMaskRun.data() + phase, 8);
    word ^= mask;
    std::memcpy(bytes + i, &word, 8);
    i += 8;
    phase = (phase + 8) % 256;
  }
  for (; i < n; ++i, phase = (phase + 1) % 256) bytes[i] ^= kMaskRun[phase];
}

}  // namespace zarno
