/*
 * Reads and writes BMP file images for Bitmap and turns palettised pixels into 24 bits.
 * LoadFromBmp has ReadLayout check the headers and gather the colour table, then CopyRow unpacks
 * each file row into one byte per index or three bytes per pixel. Rows are flipped on the way in
 * and out, because a BMP with a positive height stores its bottom row first. Pixel rows are
 * reached through Row, which refuses device bitmaps and rows outside the picture.
 */
#include "Imaging/Bitmap.h"

#include <cstring>
#include <limits>
#include <new>

#include "Imaging/ImagingErrors.h"
#include "System/ByteReader.h"

namespace zarno {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, uint16_t(v));
  Put16(out, uint16_t(v >> 16));
}

[[noreturn]] void NotValid() { throw GIFException("Bitmap image is not valid"); }

// The fields of a BMP file that decide how its pixels are read.
struct BmpLayout {
  int32_t width;
  int32_t height;  // always positive here
  bool topDown;
  uint16_t bitCount;
  uint64_t fileStride;
  size_t pixelOffset;
  std::vector<uint32_t> colors;
};

BmpLayout ReadLayout(const uint8_t* data, size_t size) {
  // Both headers, 54 bytes, must be present and the file must begin with the two signature bytes.
  if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') NotValid();
  const uint8_t* info = data + kFileHeaderSize;
  uint32_t infoSize = LoadLe32(info);
  // A longer info header is accepted; the colour table then starts after it, and the whole header
  // must fit in the file.
  if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) NotValid();
  BmpLayout layout;
  layout.width = int32_t(LoadLe32(info + 4));
  int32_t height = int32_t(LoadLe32(info + 8));
  uint16_t planes = LoadLe16(info + 12);
  layout.bitCount = LoadLe16(info + 14);
  uint32_t compression = LoadLe32(info + 16);
  uint32_t colorsUsed = LoadLe32(info + 32);
  uint16_t bits = layout.bitCount;
  // The smallest int32 is refused because negating it for a top-down file would overflow; only
  // uncompressed files pass.
  if (layout.width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min() || planes != 1 ||
      compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
    NotValid();
  layout.topDown = height < 0;
  layout.height = height < 0 ? -height : height;
  // Rows are padded to four bytes: 10 pixels at 4 bits give (40 + 31) / 32 * 4 = 8 bytes.
  layout.fileStride = (uint64_t(layout.width) * bits + 31) / 32 * 4;
  layout.pixelOffset = LoadLe32(data + 10);

  if (bits <= 8) {
    // A colours-used count of zero means a full table, e.g. 16 entries at 4 bits.
    size_t count = colorsUsed ? colorsUsed : size_t(1) << bits;
    size_t tableAt = kFileHeaderSize + infoSize;
    // At most 2^bits entries, each of four bytes, all within the file.
    if (count > (size_t(1) << bits) || count * 4 > size - tableAt) NotValid();
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* q = data + tableAt + 4 * i;
      // Table entries are stored blue, green, red, reserved.
      layout.colors.push_back(PackColor(q[2], q[1], q[0]));
    }
  }
  // The offset is checked first so that the subtraction cannot wrap; the 64-bit product cannot
  // overflow.
  if (layout.pixelOffset > size || layout.fileStride * uint64_t(layout.height) > size - layout.pixelOffset) NotValid();
  return layout;
}

void CopyRow(const BmpLayout& layout, const uint8_t* from, uint8_t* to) {
  switch (layout.bitCount) {
    case 1:
      // The most significant bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5.
      for (int32_t x = 0; x < layout.width; ++x) to[x] = (from[x >> 3] >> (7 - (x & 7))) & 1;
      break;
    case 4:
      // An even x takes the high nibble.
      for (int32_t x = 0; x < layout.width; ++x) to[x] = (from[x >> 1] >> (x & 1 ? 0 : 4)) & 15;
      break;
    case 8:
    case 24:
      // 24-bit rows keep the file's blue, green, red byte order.
      std::memcpy(to, from, size_t(layout.width) * (layout.bitCount / 8));
      break;
    case 32:
      // The fourth byte of each 32-bit pixel is dropped.
      for (int32_t x = 0; x < layout.width; ++x) std::memcpy(to + 3 * x, from + 4 * x, 3);
      break;
  }
}

}  // namespace

// Width 5 in Rgb24 is 15 bytes, rounded up to 16; other formats use one byte per pixel.
uint64_t Bitmap::StrideFor(int32_t width, PixelFormat format) {
  uint64_t bytes = format == PixelFormat::Rgb24 ? uint64_t(width) * 3 : uint64_t(width);
  return (bytes + 3) & ~uint64_t(3);
}

Bitmap::Bitmap(int32_t width, int32_t height, PixelFormat format) : width_(width), height_(height), format_(format) {
  if (width < 0 || height < 0) NotValid();
  uint64_t stride = StrideFor(width, format);
  // The headers and, for Indexed8, a 256-entry table are counted with the pixels against
  // kMaxFileBytes.
  uint64_t headers = kFileHeaderSize + kInfoHeaderSize + (format == PixelFormat::Indexed8 ? 256 * 4 : 0);
  if (stride * uint64_t(height) + headers > kMaxFileBytes) throw GIFException("Failed to allocate memory for GIF DIB");
  stride_ = size_t(stride);
  // A device bitmap keeps its stride but gets no pixel storage.
  if (format == PixelFormat::Device) return;
  try {
    pixels_.resize(stride_ * size_t(height));
  } catch (const std::bad_alloc&) {
    throw GIFException("Failed to allocate memory for GIF DIB");
  }
}

Bitmap Bitmap::LoadFromBmp(const uint8_t* data, size_t size) {
  BmpLayout layout = ReadLayout(data, size);
  // Files of 1, 4 and 8 bits become Indexed8 with one byte per pixel, and 24 and 32 bits become
  // Rgb24.
  Bitmap bitmap(layout.width, layout.height, layout.bitCount <= 8 ? PixelFormat::Indexed8 : PixelFormat::Rgb24);
  bitmap.palette_ = std::move(layout.colors);
  for (int32_t y = 0; y < layout.height; ++y) {
    // For a bottom-up file of height 4, picture row 0 is read from file row 3.
    int32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    CopyRow(layout, data + layout.pixelOffset + size_t(fileRow) * size_t(layout.fileStride), bitmap.Row(y));
  }
  return bitmap;
}

std::vector<uint8_t> Bitmap::SaveToBmp() const {
  if (format_ == PixelFormat::Device) throw GIFException("Image has no DIB");
  bool indexed = format_ == PixelFormat::Indexed8;
  size_t tableSize = indexed ? palette_.size() * 4 : 0;
  size_t offset = kFileHeaderSize + kInfoHeaderSize + tableSize;
  size_t imageSize = stride_ * size_t(height_);
  std::vector<uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, uint32_t(offset + imageSize));
  Put32(out, 0);
  Put32(out, uint32_t(offset));
  Put32(out, kInfoHeaderSize);
  Put32(out, uint32_t(width_));
  Put32(out, uint32_t(height_));  // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, indexed ? 8 : 24);
  Put32(out, 0);
  Put32(out, uint32_t(imageSize));
  Put32(out, 0);
  Put32(out, 0);
  // The colours-used field holds the palette's actual size, not necessarily 256.
  Put32(out, uint32_t(indexed ? palette_.size() : 0));
  Put32(out, 0);
  if (indexed) {
    for (uint32_t color : palette_) {
      out.push_back(BlueOf(color));
      out.push_back(GreenOf(color));
      out.push_back(RedOf(color));
      out.push_back(0);
    }
  }
  // Each row is written whole, padding included, from the bottom row up.
  for (int32_t y = height_ - 1; y >= 0; --y) out.insert(out.end(), Row(y), Row(y) + stride_);
  return out;
}

// The const overload does the format and range checks.
uint8_t* Bitmap::Row(int32_t y) { return const_cast<uint8_t*>(static_cast<const Bitmap*>(this)->Row(y)); }

const uint8_t* Bitmap::Row(int32_t y) const {
  if (format_ == PixelFormat::Device) throw GIFException("Image has no DIB");
  if (y < 0 || y >= height_) throw GIFException("Scan line index out of range");
  return pixels_.data() + size_t(y) * stride_;
}

void Bitmap::ConvertTo24() {
  if (format_ == PixelFormat::Rgb24) return;
  if (format_ != PixelFormat::Indexed8) throw GIFException("Invalid pixel format");
  Bitmap converted(width_, height_, PixelFormat::Rgb24);
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* from = Row(y);
    uint8_t* to = converted.Row(y);
    for (int32_t x = 0; x < width_; ++x) {
      // An index beyond the palette becomes black.
      uint32_t color = from[x] < palette_.size() ? palette_[from[x]] : 0;
      to[3 * x] = BlueOf(color);
      to[3 * x + 1] = GreenOf(color);
      to[3 * x + 2] = RedOf(color);
    }
  }
  // The converted pixels and stride replace the old ones, and the palette is no longer needed.
  format_ = PixelFormat::Rgb24;
  stride_ = converted.stride_;
  palette_.clear();
  pixels_ = std::move(converted.pixels_);
}

}  // namespace zarno
