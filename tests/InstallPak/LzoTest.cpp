/*
 * Tests the LZO layer, the masked directory-cache file built on it, and THeapMemoryStream growth.
 * An envelope is an 8-byte header holding the uncompressed and compressed lengths, then the
 * stream. LzoUnpack and Lzo1xDecompress must reject any mismatch of the stated length.
 * DecodeDirectoryCache unmasks, then decodes the envelope, and must reject truncated input.
 */
#include "InstallPak/Lzo.h"

#include <gtest/gtest.h>

#include "InstallPak/DirectoryCache.h"
#include "System/HeapMemoryStream.h"
#include "System/ByteReader.h"
#include "support/PakFixture.h"

namespace zarno {
namespace {

TEST(Lzo, EnvelopeRoundTripsAndRefusesAnyOtherLength) {
  std::vector<uint8_t> data = test::TextLikeBytes(100000);
  std::vector<uint8_t> envelope(LzoWorstCase(data.size()) + kLzoEnvelopeHeader);
  int32_t total = LzoPack(data.data(), uint32_t(data.size()), envelope.data());
  // LzoPack returns the envelope's total length, header included.
  envelope.resize(size_t(total));
  ASSERT_EQ(LzoEnvelopeLength(envelope.data(), envelope.size()), data.size());

  std::vector<uint8_t> out(data.size());
  EXPECT_EQ(LzoUnpack(envelope.data(), envelope.size(), out.data()), int32_t(data.size()));
  EXPECT_EQ(out, data);

  std::vector<uint8_t> lying = envelope;
  lying[0] ^= 1;  // announces one byte more or less than the stream holds
  // The buffer is one byte larger so that the failure comes from the length check, not from lack
  // of room.
  std::vector<uint8_t> big(data.size() + 1);
  EXPECT_EQ(LzoUnpack(lying.data(), lying.size(), big.data()), -1);
  EXPECT_EQ(LzoUnpack(envelope.data(), envelope.size() - 1, out.data()), -1);
  // Seven bytes is shorter than the header's two 32-bit fields.
  EXPECT_EQ(LzoUnpack(envelope.data(), 7, out.data()), -1);
}

TEST(Lzo, StreamsEndWithTheEndMarker) {
  // Expects the stream to end with 0x11, 0, 0.
  std::vector<uint8_t> stream = Lzo1xCompress(reinterpret_cast<const uint8_t*>("abc"), 3);
  ASSERT_GE(stream.size(), 3u);
  EXPECT_EQ(std::vector<uint8_t>(stream.end() - 3, stream.end()), (std::vector<uint8_t>{0x11, 0, 0}));
}

TEST(Lzo, BytesAfterTheEndMarkerAreIgnoredButTheLengthMustBeExact) {
  const std::vector<uint8_t> data = test::TextLikeBytes(2000);
  std::vector<uint8_t> stream = Lzo1xCompress(data.data(), data.size());
  stream.insert(stream.end(), {0, 0x11, 0, 0, 0xFF});
  std::vector<uint8_t> out(data.size() + 1);
  // Only the exact length succeeds; both one more and one fewer fail.
  EXPECT_TRUE(Lzo1xDecompress(stream.data(), stream.size(), out.data(), data.size()));
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), data);
  EXPECT_FALSE(Lzo1xDecompress(stream.data(), stream.size(), out.data(), data.size() + 1));
  EXPECT_FALSE(Lzo1xDecompress(stream.data(), stream.size(), out.data(), data.size() - 1));

  // A directory cache whose envelope counts the extra bytes as part of its stream.
  std::vector<uint8_t> file(kLzoEnvelopeHeader);
  StoreLe32(file.data(), uint32_t(data.size()));
  StoreLe32(file.data() + 4, uint32_t(stream.size()));
  file.insert(file.end(), stream.begin(), stream.end());
  MaskCacheBytes(file.data(), file.size());
  EXPECT_EQ(DecodeDirectoryCache(file), data);
}

TEST(DirectoryCacheFile, MasksWithTheSizeDependentFactor) {
  std::vector<uint8_t> zeros(300, 0);
  MaskCacheBytes(zeros.data(), zeros.size());
  // Byte i is masked with (size - i) * 0x2B mod 256: for 300 zeros the first becomes 12900 mod 256
  // = 100, and the last 43.
  EXPECT_EQ(zeros.front(), uint8_t(300 * 0x2B));
  EXPECT_EQ(zeros.back(), uint8_t(1 * 0x2B));
}

TEST(DirectoryCacheFile, DecodesWhatItEncodesAndRefusesDamage) {
  std::vector<uint8_t> payload = test::TextLikeBytes(5000);
  std::vector<uint8_t> file = EncodeDirectoryCache(payload.data(), uint32_t(payload.size()));
  EXPECT_EQ(DecodeDirectoryCache(file), payload);

  // Cuts at 0, 5, half and one short of the end are all refused.
  for (size_t cut : {size_t(0), size_t(5), file.size() / 2, file.size() - 1}) {
    std::vector<uint8_t> truncated(file.begin(), file.begin() + long(cut));
    EXPECT_FALSE(DecodeDirectoryCache(truncated).has_value()) << cut;
  }
  // A flipped byte may still decode, since the mask carries no checksum, but any result must keep
  // the payload's size.
  for (size_t at = 0; at < file.size(); at += 7) {
    std::vector<uint8_t> flipped = file;
    flipped[at] ^= 0x10;
    auto decoded = DecodeDirectoryCache(flipped);
    if (decoded) {
      EXPECT_EQ(decoded->size(), payload.size()) << at;
    }
  }
}

// Capacity moves in 32768-byte steps: one byte gives 32768, 40000 gives 65536, and a write at
// 65536 gives 98304. SetSize(0) releases the memory.
TEST(HeapMemoryStream, GrowsInStepsOf32KiB) {
  THeapMemoryStream stream;
  stream.WriteByte(1);
  EXPECT_EQ(stream.Capacity(), 32768u);
  stream.SetSize(40000);
  EXPECT_EQ(stream.Capacity(), 65536u);
  stream.Seek(65536);
  stream.WriteByte(2);
  EXPECT_EQ(stream.Capacity(), 98304u);
  EXPECT_EQ(stream.Size(), 65537);
  stream.SetSize(0);
  EXPECT_EQ(stream.Capacity(), 0u);
  EXPECT_EQ(stream.Memory(), nullptr);
}

}  // namespace
}  // namespace zarno
