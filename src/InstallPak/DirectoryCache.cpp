/*
 * Turns a cache payload into file bytes by LZO packing and then masking, and undoes both steps in
 * the reverse order.
 */
#include "InstallPak/DirectoryCache.h"

#include <new>

#include "InstallPak/Lzo.h"

namespace zarno {

void MaskCacheBytes(uint8_t* bytes, size_t size) {
  // Each byte is XORed with a value that depends on its distance from the end, so the same call
  // masks and unmasks. For size 3 the values are 0x81, 0x56 and 0x2B.
  for (size_t i = 0; i < size; ++i) bytes[i] ^= uint8_t((size - i) * 0x2B);
}

std::vector<uint8_t> EncodeDirectoryCache(const uint8_t* payload, uint32_t length) {
  // The buffer is sized for the worst case, then shrunk to the packed length.
  std::vector<uint8_t> file(LzoWorstCase(length) + kLzoEnvelopeHeader);
  file.resize(size_t(LzoPack(payload, length, file.data())));
  MaskCacheBytes(file.data(), file.size());
  return file;
}

std::optional<std::vector<uint8_t>> DecodeDirectoryCache(std::vector<uint8_t> file) {
  MaskCacheBytes(file.data(), file.size());
  auto length = LzoEnvelopeLength(file.data(), file.size());
  // A length larger than the file could decode to is refused before anything is allocated.
  if (!length || *length > LzoLargestOutput(file.size())) return std::nullopt;
  std::vector<uint8_t> payload;
  try {
    payload.resize(*length);
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // a damaged length, like one the stream cannot fill
  }
  // The unpacked size must equal the announced length exactly.
  if (LzoUnpack(file.data(), file.size(), payload.data()) != int32_t(*length)) return std::nullopt;
  return payload;
}

}  // namespace zarno
