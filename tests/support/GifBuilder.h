#pragma once
// Writes small GIF files for the tests, with a plain LZW encoder whose
// output can be bent (no clear code when the table is full, no end code).
#include <cstdint>
#include <string>
#include <vector>

namespace zarno::test {

struct LzwOptions {
  bool clearWhenFull = true;
  bool endCode = true;
};

// LZW codes of the pixels, packed least significant bit first (no sub-blocks).
std::vector<uint8_t> EncodeLzw(const std::vector<uint8_t>& pixels, int minimumCodeSize, LzwOptions options = {});

// Codes of the given widths packed least significant bit first.
std::vector<uint8_t> PackCodes(const std::vector<std::pair<uint32_t, int>>& codes);

class GifBuilder {
 public:
  // A colour table is a list of colours packed red << 16 | green << 8 | blue
  // whose length is a power of two from 2 to 256; an empty list means none.
  GifBuilder(uint16_t width, uint16_t height, const std::vector<uint32_t>& globalTable,
             const std::string& signature = "GIF89a");

  struct Image {
    uint16_t left = 0, top = 0, width = 1, height = 1;
    bool interlaced = false;
    std::vector<uint32_t> localTable;
    int minimumCodeSize = 2;
    std::vector<uint8_t> lzw;  // split into sub-blocks of 255 bytes
    bool terminator = true;
  };
  GifBuilder& AddImage(const Image& image);
  // The pixels of a whole image, encoded.
  GifBuilder& AddPixels(uint16_t width, uint16_t height, const std::vector<uint8_t>& pixels, int minimumCodeSize = 2,
                        bool interlaced = false);
  GifBuilder& AddGraphicControl(bool transparent, uint8_t transparentIndex, uint16_t delay = 0);
  GifBuilder& AddComment(const std::string& text);
  GifBuilder& AddLoop(uint16_t count);
  GifBuilder& AddRaw(const std::vector<uint8_t>& bytes);
  GifBuilder& AddTrailer();

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  void PutWord(uint16_t v);
  void PutTable(const std::vector<uint32_t>& table);
  void PutSubBlocks(const std::vector<uint8_t>& data, bool terminator);

  std::vector<uint8_t> bytes_;
};

// The exponent bits of a table's size (size = 2 << bits).
uint8_t TableSizeBits(size_t size);

}  // namespace zarno::test
