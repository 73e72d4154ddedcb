/*
 * Builds GIF byte streams for tests. A bit packer turns codes of varying width into bytes, an LZW
 * encoder feeds it, and GifBuilder appends the header, colour tables, image descriptors,
 * extensions and sub-blocks to one growing byte vector. The constructor writes the signature,
 * screen size and global table, so it comes first. Each Add call then appends in call order and
 * returns the builder for chaining. Nothing checks the result, so AddImage fields, LzwOptions and
 * AddRaw can produce streams no encoder would.
 */
#include "support/GifBuilder.h"

#include <unordered_map>

namespace zarno::test {

namespace {

// Packs codes least significant bit first: each code goes above the bits already held, and whole
// bytes leave from the bottom. For example, Put(4, 3) then Put(5, 3) hold 4 | 5 << 3 = 44 in 6
// bits, and Finish writes the single byte 44.
class CodePacker {
 public:
  void Put(uint32_t code, int bits) {
    // count_ stays below 8 between calls, so any code of up to 32 bits fits in the 64-bit
    // accumulator.
    accumulator_ |= uint64_t(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(uint8_t(accumulator_));
      accumulator_ >>= 8;
      count_ -= 8;
    }
  }
  std::vector<uint8_t> Finish() {
    // A partial last byte goes out with its unused high bits zero.
    if (count_ > 0) bytes_.push_back(uint8_t(accumulator_));
    return bytes_;
  }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t accumulator_ = 0;
  int count_ = 0;
};

}  // namespace

// Writes codes of chosen widths by hand, for code streams that EncodeLzw never produces.
std::vector<uint8_t> PackCodes(const std::vector<std::pair<uint32_t, int>>& codes) {
  CodePacker packer;
  for (auto [code, bits] : codes) packer.Put(code, bits);
  return packer.Finish();
}

std::vector<uint8_t> EncodeLzw(const std::vector<uint8_t>& pixels, int minimumCodeSize, LzwOptions options) {
  // With minimumCodeSize 2, clear is 4 and end is 5, and the first table entry gets code 6.
  const uint32_t clear = 1u << minimumCodeSize;
  const uint32_t end = clear + 1;
  CodePacker packer;
  // Keys are prefix << 8 | pixel; a prefix code is below 4096, so each pair of prefix and pixel
  // has its own key.
  std::unordered_map<uint32_t, uint32_t> table;
  uint32_t next = clear + 2;
  bool firstSinceClear = true;
  // The decoder adds its entry one code later than the encoder does, so the
  // width follows the decoder's count of entries.
  auto width = [&](uint32_t decoderNext) {
    // With minimumCodeSize 2, a count of 6 to 7 gives 3 bits, 8 to 15 gives 4 bits, and from 2048
    // on the width stays at 12 bits.
    int bits = minimumCodeSize + 1;
    while (bits < 12 && decoderNext >= (1u << bits)) ++bits;
    return bits;
  };
  auto emit = [&](uint32_t code) {
    // Right after a clear the decoder has no entry to add yet, so the width comes from next
    // itself. After that it comes from next - 1, which makes the width grow to 4 bits only once
    // next has reached 9.
    packer.Put(code, width(firstSinceClear ? next : next - 1));
    firstSinceClear = false;
  };
  // The stream always opens with a clear code at the starting width.
  packer.Put(clear, minimumCodeSize + 1);
  if (pixels.empty()) {
    // No pixels give just clear and end, whatever options.endCode says.
    packer.Put(end, minimumCodeSize + 1);
    return packer.Finish();
  }
  uint32_t prefix = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    uint32_t key = prefix << 8 | pixels[i];
    auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    emit(prefix);
    // A full table gets no new entry. With clearWhenFull, a 12-bit clear code resets both sides
    // and widths restart; without it, encoding goes on with the frozen table at 12 bits.
    if (next < 4096) {
      table[key] = next++;
    } else if (options.clearWhenFull) {
      packer.Put(clear, 12);
      table.clear();
      next = clear + 2;
      firstSinceClear = true;
    }
    // The next string starts from the pixel that did not match.
    prefix = pixels[i];
  }
  // The last pending string is always emitted, even for a single pixel.
  emit(prefix);
  // Whether or not the decoder added an entry for the last code, it now
  // counts as many entries as the encoder.
  if (options.endCode) packer.Put(end, width(next));
  return packer.Finish();
}

// Smallest bits with 2 << bits at least size: 2 gives 0, 256 gives 7, and 3 rounds up to 1.
uint8_t TableSizeBits(size_t size) {
  uint8_t bits = 0;
  while ((size_t(2) << bits) < size) ++bits;
  return bits;
}

GifBuilder::GifBuilder(uint16_t width, uint16_t height, const std::vector<uint32_t>& globalTable,
                       const std::string& signature) {
  bytes_.assign(signature.begin(), signature.end());
  PutWord(width);
  PutWord(height);
  // The top bit of the packed byte marks a global table, and its low three bits carry
  // TableSizeBits.
  bytes_.push_back(globalTable.empty() ? 0x70 : uint8_t(0xF0 | TableSizeBits(globalTable.size())));
  bytes_.push_back(0);
  bytes_.push_back(0);
  // An empty table writes no bytes.
  PutTable(globalTable);
}

GifBuilder& GifBuilder::AddImage(const Image& image) {
  // The image descriptor: position and size as little-endian words, then a packed byte with 0x40
  // for interlacing and, for a local table, 0x80 plus its size bits.
  bytes_.push_back(0x2C);
  PutWord(image.left);
  PutWord(image.top);
  PutWord(image.width);
  PutWord(image.height);
  uint8_t packed = image.interlaced ? 0x40 : 0;
  if (!image.localTable.empty()) packed |= 0x80 | TableSizeBits(image.localTable.size());
  bytes_.push_back(packed);
  PutTable(image.localTable);
  // minimumCodeSize is written as given, with no range check.
  bytes_.push_back(uint8_t(image.minimumCodeSize));
  // A false terminator leaves off the zero-length block that closes the image data.
  PutSubBlocks(image.lzw, image.terminator);
  return *this;
}

// Encodes with the default LzwOptions and places the image at 0,0 with no local table.
GifBuilder& GifBuilder::AddPixels(uint16_t width, uint16_t height, const std::vector<uint8_t>& pixels,
                                  int minimumCodeSize, bool interlaced) {
  Image image;
  image.width = width;
  image.height = height;
  image.interlaced = interlaced;
  image.minimumCodeSize = minimumCodeSize;
  image.lzw = EncodeLzw(pixels, minimumCodeSize);
  return AddImage(image);
}

GifBuilder& GifBuilder::AddGraphicControl(bool transparent, uint8_t transparentIndex, uint16_t delay) {
  // Four data bytes follow: the transparent flag in the low bit, the delay word, the index, then a
  // zero block terminator.
  AddRaw({0x21, 0xF9, 4, uint8_t(transparent ? 1 : 0)});
  PutWord(delay);
  return AddRaw({transparentIndex, 0});
}

GifBuilder& GifBuilder::AddComment(const std::string& text) {
  AddRaw({0x21, 0xFE});
  // The comment text goes out in sub-blocks and always gets its terminator.
  PutSubBlocks(std::vector<uint8_t>(text.begin(), text.end()), true);
  return *this;
}

GifBuilder& GifBuilder::AddLoop(uint16_t count) {
  // An application extension with an 11-byte identifier, then a 3-byte block whose first byte is 1
  // and whose word is count, then a terminator.
  AddRaw({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1});
  PutWord(count);
  return AddRaw({0});
}

// Appends bytes unchanged, for anything the other calls do not write.
GifBuilder& GifBuilder::AddRaw(const std::vector<uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

GifBuilder& GifBuilder::AddTrailer() { return AddRaw({0x3B}); }

// Little-endian: low byte first.
void GifBuilder::PutWord(uint16_t v) {
  bytes_.push_back(uint8_t(v));
  bytes_.push_back(uint8_t(v >> 8));
}

void GifBuilder::PutTable(const std::vector<uint32_t>& table) {
  // Each colour goes out as three bytes red, green, blue; bits above 24 are dropped.
  for (uint32_t color : table) {
    bytes_.push_back(uint8_t(color >> 16));
    bytes_.push_back(uint8_t(color >> 8));
    bytes_.push_back(uint8_t(color));
  }
}

void GifBuilder::PutSubBlocks(const std::vector<uint8_t>& data, bool terminator) {
  // Each block is led by its length and holds at most 255 bytes, so 600 bytes give 255, 255 and
  // 90. Empty data gives no block, only the terminator if asked.
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = data.size() - at < 255 ? data.size() - at : 255;
    bytes_.push_back(uint8_t(n));
    bytes_.insert(bytes_.end(), data.begin() + long(at), data.begin() + long(at + n));
  }
  if (terminator) bytes_.push_back(0);
}

}  // namespace zarno::test
