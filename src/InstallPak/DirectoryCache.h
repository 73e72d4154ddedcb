#pragma once
// The bytes of the directory cache file: an LZO envelope of the payload with
// a mask that depends on the file's size.
#include <cstdint>
#include <optional>
#include <vector>

namespace zarno {

// Masks or unmasks a whole cache file image in place.
void MaskCacheBytes(uint8_t* bytes, size_t size);

std::vector<uint8_t> EncodeDirectoryCache(const uint8_t* payload, uint32_t length);
// The payload, or nothing when the file does not decode to the length its
// header announces.
std::optional<std::vector<uint8_t>> DecodeDirectoryCache(std::vector<uint8_t> file);

}  // namespace zarno
