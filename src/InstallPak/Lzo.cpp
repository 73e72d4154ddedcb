#include "InstallPak/Lzo.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <mutex>

#include "System/Errors.h"

namespace zarno {

namespace {
void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (lzo_init() != LZO_E_OK) throw SetupError("LZO library could not be initialised");
  });
}
}  // namespace

std::vector<uint8_t> Lzo1xCompress(const uint8_t* source, size_t length) {
  InitialiseOnce();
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
  lzo_uint outLength = expected;
  int result = lzo1x_decompress_safe(source, length, destination, &outLength, nullptr);
  return result == LZO_E_OK && outLength == expected;
}

int32_t LzoPack(const uint8_t* source, uint32_t length, uint8_t* destination) {
  std::vector<uint8_t> stream = Lzo1xCompress(source, length);
  uint32_t streamLength = uint32_t(stream.size());
  std::memcpy(destination, &length, 4);
  std::memcpy(destination + 4, &streamLength, 4);
  std::memcpy(destination + kLzoEnvelopeHeader, stream.data(), stream.size());
  return int32_t(streamLength + kLzoEnvelopeHeader);
}

std::optional<uint32_t> LzoEnvelopeLength(const uint8_t* source, size_t available) {
  if (available < kLzoEnvelopeHeader) return std::nullopt;
  uint32_t length;
  std::memcpy(&length, source, 4);
  return length;
}

int32_t LzoUnpack(const uint8_t* source, size_t available, uint8_t* destination) {
  if (available < kLzoEnvelopeHeader) return -1;
  uint32_t length, streamLength;
  std::memcpy(&length, source, 4);
  std::memcpy(&streamLength, source + 4, 4);
  if (streamLength > available - kLzoEnvelopeHeader || length > INT32_MAX) return -1;
  if (!Lzo1xDecompress(source + kLzoEnvelopeHeader, streamLength, destination, length)) return -1;
  return int32_t(length);
}

}  // namespace zarno
