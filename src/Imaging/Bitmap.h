#pragma once
// A device-independent picture held in memory: palettised 8-bit or 24-bit
// rows, top row first, each row padded to four bytes as in a BMP file.
// A bitmap in the display's own format has no accessible pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarno {

enum class PixelFormat { Device, Indexed8, Rgb24 };

// Colours packed as red << 16 | green << 8 | blue.
inline uint32_t PackColor(uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}
inline uint8_t RedOf(uint32_t color) { return uint8_t(color >> 16); }
inline uint8_t GreenOf(uint32_t color) { return uint8_t(color >> 8); }
inline uint8_t BlueOf(uint32_t color) { return uint8_t(color); }

class Bitmap {
 public:
  // The largest BMP file image; larger pictures cannot be made.
  static constexpr uint64_t kMaxFileBytes = 0x7FFFFFFF;

  // "Failed to allocate memory for GIF DIB" when the pixels cannot be had.
  Bitmap(int32_t width, int32_t height, PixelFormat format);

  // Reads a BMP file image (1, 4, 8, 24 or 32 bits, uncompressed);
  // "Bitmap image is not valid" for anything else or a cut-short file.
  static Bitmap LoadFromBmp(const uint8_t* data, size_t size);
  // A BMP file image: 24 bits, or 8 bits with the palette as colour table.
  std::vector<uint8_t> SaveToBmp() const;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  size_t Stride() const { return stride_; }

  // Row y counted from the top; "Scan line index out of range" outside the
  // picture, "Image has no DIB" for a device bitmap.
  uint8_t* Row(int32_t y);
  const uint8_t* Row(int32_t y) const;

  std::vector<uint32_t>& Palette() { return palette_; }
  const std::vector<uint32_t>& Palette() const { return palette_; }

  // Turns a palettised bitmap into 24 bits in place; "Invalid pixel format"
  // for a device bitmap.
  void ConvertTo24();

  // Pixels of this colour are to be left out when the picture is drawn.
  bool Transparent = false;
  uint32_t TransparentColor = 0;

 private:
  static uint64_t StrideFor(int32_t width, PixelFormat format);

  int32_t width_;
  int32_t height_;
  PixelFormat format_;
  size_t stride_ = 0;
  std::vector<uint32_t> palette_;
  std::vector<uint8_t> pixels_;
};

}  // namespace zarno
