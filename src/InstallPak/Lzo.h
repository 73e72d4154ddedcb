#pragma once
// LZO1X over liblzo2: bare streams and the envelope with both lengths.
#include <cstdint>
#include <optional>
#include <vector>

namespace zarno {

// The codec's worst case for n input bytes.
inline constexpr size_t LzoWorstCase(size_t n) { return n + n / 16 + 64 + 3; }
inline constexpr size_t kLzoEnvelopeHeader = 8;

// An LZO1X-1 stream of the bytes.
std::vector<uint8_t> Lzo1xCompress(const uint8_t* source, size_t length);
// Decodes a stream of at most `length` bytes into `expected` bytes at
// destination; false unless the stream is sound and gives exactly that many.
// Bytes after the stream's end marker are ignored.
bool Lzo1xDecompress(const uint8_t* source, size_t length, uint8_t* destination, size_t expected);
// The most bytes a stream of `length` bytes can decode to, so that a length
// read from damaged data never makes us allocate more than the stream can fill.
inline constexpr uint64_t LzoLargestOutput(uint64_t length) { return length * 256 + 64; }

// Writes the envelope (uncompressed length, stream length, stream) to a
// destination of LzoWorstCase(length) + 8 bytes; returns its total length.
int32_t LzoPack(const uint8_t* source, uint32_t length, uint8_t* destination);
// The uncompressed length an envelope announces, if its header is whole.
std::optional<uint32_t> LzoEnvelopeLength(const uint8_t* source, size_t available);
// Decodes an envelope of `available` bytes into a destination of its announced
// length; returns the decoded length, or -1 when the envelope is damaged.
int32_t LzoUnpack(const uint8_t* source, size_t available, uint8_t* destination);

}  // namespace zarno
