#pragma once
// The constants of the package file, its entry mask and the DC3 parts the
// setup reads.
#include <cstddef>
#include <cstdint>

namespace zarno {

inline constexpr uint32_t kDirectoryPositionMask = 0x5B1E93C7;
inline constexpr uint32_t kOffsetMask = 0x0A4D27B9;
inline constexpr uint32_t kStoredSizeMask = 0x00E2D431;
inline constexpr uint32_t kFileDateMask = 0x62C80F5D;
inline constexpr uint8_t kNameByteMask = 0x5A;
inline constexpr size_t kDirectoryRecordFixed = 13;  // three words and the name length
inline constexpr int32_t kMaxEntries = 250;

// The main package's common-controls updater: start-up saves its stored bytes
// as they are, so it is stored raw although its extension says otherwise.
inline constexpr char kSystemUpdateEntry[] = "50COMUPD.EXE";

inline constexpr uint16_t kDc3FormatMark = 0x01FF;
inline constexpr int32_t kDc3BlockRecordSize = 31;
inline constexpr uint8_t kDc3InfoBlockType = 2;
inline constexpr uint8_t kInfoTextMask = 0x4D;

inline constexpr uint8_t EntryMask(uint64_t distance) {
  uint8_t d = uint8_t(distance);
  return uint8_t((((2 * d) ^ 0x1B) + d) ^ 0xA3);
}

// Masks or unmasks n bytes that lie at the given distance from the entry's start.
void ApplyEntryMask(uint8_t* bytes, size_t n, uint64_t distance);

}  // namespace zarno
