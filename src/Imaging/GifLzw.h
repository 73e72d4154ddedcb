#pragma once
// GIF's variable-length LZW: codes packed least significant bit first.
#include <cstddef>
#include <cstdint>

namespace zarno {

// Decodes the image data into out[0..count) in the order it is stored.
// Missing bits read as zeros and a missing end code is no error; output past
// count is dropped. Raises "Invalid LZW Code Size" for code sizes above 12
// and "Invalid LZW Data Format" for an end code after a clear code or a
// code beyond the table.
void DecodeGifLzw(const uint8_t* data, size_t size, int32_t minimumCodeSize, uint8_t* out, size_t count);

}  // namespace zarno
