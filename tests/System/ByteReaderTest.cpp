/*
 * Checks the bounds test Fits and ByteReader, which reads little-endian fields in sequence from a
 * byte buffer. A read that runs past the end raises and leaves the position where it was, so a
 * shorter read can follow. Each reader raises SetupError by default, or whatever a failure
 * callback given at construction throws. The Store and Load helpers write and read fixed-width
 * little-endian fields in place.
 */
#include "System/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "System/Errors.h"

namespace zarno {
namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

TEST(Fits, TellsWhetherARangeLiesInside) {
  struct Case {
    uint64_t offset, size, total;
    bool fits;
  };
  // Fits is true when offset + size <= total without overflow. For example, {9, 2, 10} gives 11 >
  // 10, so false. {kMax, 2, 100} wraps to 1 but must still be false, while {kMax - 1, 1, kMax}
  // ends exactly at the total and fits.
  const Case cases[] = {
      {0, 0, 0, true},           {0, 10, 10, true},         {10, 0, 10, true},
      {9, 1, 10, true},          {9, 2, 10, false},         {11, 0, 10, false},
      {0, 11, 10, false},        {0xFFFFFFF0u, 0x20, 0xFFFFFFFFu, false},
      // Sums that wrap around 64 bits must not look small.
      {kMax, 2, 100, false},     {2, kMax, 100, false},     {kMax, 1, kMax, false},
      {kMax - 1, 1, kMax, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fits(c.offset, c.size, c.total), c.fits) << c.offset << " + " << c.size << " in " << c.total;
}

TEST(ByteReader, ReadsLittleEndianFieldsInOrder) {
  // Laid out as one byte, a 16-bit field, two 32-bit fields and one spare byte: 1 + 2 + 4 + 4 = 11
  // bytes consumed before the last read.
  const uint8_t bytes[] = {0x7F, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA};
  ByteReader reader(bytes, sizeof bytes);
  EXPECT_EQ(reader.Byte(), 0x7F);
  EXPECT_EQ(reader.Le16(), 0x1234);
  EXPECT_EQ(reader.Le32(), 0x12345678u);
  EXPECT_EQ(reader.Le32(), 0xFFFFFFFFu);
  EXPECT_EQ(reader.Position(), 11u);
  EXPECT_EQ(reader.Remaining(), 1u);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(*reader.Bytes(1), 0xAA);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteReader, StoredFieldsReadBackAsLittleEndian) {
  uint8_t field[4];
  StoreLe32(field, 0x0A0B0C0Du);
  EXPECT_EQ(field[0], 0x0D);
  EXPECT_EQ(field[3], 0x0A);
  EXPECT_EQ(LoadLe32(field), 0x0A0B0C0Du);
  StoreLe16(field, 0xBEEF);
  EXPECT_EQ(field[0], 0xEF);
  EXPECT_EQ(LoadLe16(field), 0xBEEF);
}

struct ShortData : SetupError {
  ShortData() : SetupError("short") {}
};

TEST(ByteReader, AFieldCutShortRaisesAndMovesNothing) {
  const uint8_t bytes[] = {1, 2, 3};
  ByteReader plain(bytes, sizeof bytes);
  EXPECT_THROW(plain.Le32(), SetupError);
  // The failed 32-bit read moved nothing, so the next 16-bit read still starts at byte 0.
  EXPECT_EQ(plain.Position(), 0u);
  EXPECT_EQ(plain.Le16(), 0x0201);
  EXPECT_THROW(plain.Le16(), SetupError);
  EXPECT_THROW(plain.Bytes(2), SetupError);
  EXPECT_EQ(plain.Byte(), 3);
  EXPECT_THROW(plain.Byte(), SetupError);

  // The third argument is called on a short read; here it throws ShortData in place of the default
  // SetupError.
  ByteReader own(bytes, sizeof bytes, [] { throw ShortData(); });
  EXPECT_THROW(own.Bytes(4), ShortData);
  // A reader over zero bytes raises on its first read.
  EXPECT_THROW(ByteReader(bytes, 0).Byte(), SetupError);
}

}  // namespace
}  // namespace zarno
