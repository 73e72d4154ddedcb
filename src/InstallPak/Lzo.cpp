/*
 * Wraps liblzo2's LZO1X-1 compressor and its bounds-checked decompressor. It also writes and reads
 * the envelope: the uncompressed length and the stream length as little-endian words, then the
 * stream. Every entry point first runs the library's initialisation through InitialiseOnce.
 */
#include "InstallPak/Lzo.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <mutex>

#include "System/ByteReader.h"
#include "System/Errors.h"

namespace zarno {

namespace {
void InitialiseOnce() {
  static std::once_flag once;
  // If lzo_init fails, the SetupError leaves the once_flag unset, so the next call tries again.
  std::call_once(once, [] {
    if (lzo_init() != LZO_E_OK) throw SetupError("LZO library could not be initialised");
  });
}
}  // namespace

std::vector<uint8_t> Lzo1xCompress(const uint8_t* source, size_t length) {
  InitialiseOnce();
  // The output is sized to LzoWorstCase so the compressor cannot run short of room, then shrunk to
  // what it wrote.
  std::vector<uint8_t> out(LzoWorstCase(length));
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint outLength = out.size();
  if (lzo1x_1_compress(source, length, out.data(), &outLength, work.data()) != LZO_E_OK)
    throw SetupError("LZO compression failed");
  out.resize(outLength);
  return out;
}

bool Lzo1xDecompress(const uint8_t* source, size_t length, uint8_t* destination, size_t expected) {
  InitialiseOnce();
  // outLength goes in as the room at destination and comes back as the bytes written. The safe
  // decompressor stops instead of writing past that room.
  lzo_uint outLength = expected;
  int result = lzo1x_decompress_safe(source, length, destination, &outLength, nullptr);
  // The format asks only for the length: bytes after the end marker are ignored.
  return (result == LZO_E_OK || result == LZO_E_INPUT_NOT_CONSUMED) && outLength == expected;
}

int32_t LzoPack(const uint8_t* source, uint32_t length, uint8_t* destination) {
  std::vector<uint8_t> stream = Lzo1xCompress(source, length);
  uint32_t streamLength = uint32_t(stream.size());
  // For 1000 input bytes, the stream is at most 1000 + 62 + 67 = 1129 bytes, so the returned total
  // is at most 1137.
  StoreLe32(destination, length);
  StoreLe32(destination + 4, streamLength);
  std::memcpy(destination + kLzoEnvelopeHeader, stream.data(), stream.size());
  return int32_t(streamLength + kLzoEnvelopeHeader);
}

std::optional<uint32_t> LzoEnvelopeLength(const uint8_t* source, size_t available) {
  if (available < kLzoEnvelopeHeader) return std::nullopt;
  // Only the first word is read; the stream length is not checked here.
  return LoadLe32(source);
}

int32_t LzoUnpack(const uint8_t* source, size_t available, uint8_t* destination) {
  if (available < kLzoEnvelopeHeader) return -1;
  const uint32_t length = LoadLe32(source), streamLength = LoadLe32(source + 4);
  // The stream must lie within available after the 8-byte header, and the length must fit the
  // int32 result. Either failure gives -1.
  if (!Fits(kLzoEnvelopeHeader, streamLength, available) || length > INT32_MAX) return -1;
  if (!Lzo1xDecompress(source + kLzoEnvelopeHeader, streamLength, destination, length)) return -1;
  return int32_t(length);
}

}  // namespace zarno
