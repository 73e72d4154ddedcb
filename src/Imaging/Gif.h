#pragma once
// TGif: reads a GIF87a or GIF89a picture and gives each of its images as a
// 24-bit bitmap. All images and extension blocks are read, so animated and
// transparent pictures load; the setup shows only the first image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "System/Stream.h"
#include "Imaging/GifTypes.h"

namespace zarno {

class ByteReader;

// Transparent pixels of a frame are painted in this colour, and the bitmap is
// marked transparent with it.
inline constexpr uint32_t kGifTransparentKey = 37u << 16 | 7u << 8 | 23u;

class TGif {
 public:
  static constexpr uint64_t kMaxBmpBytes = zarno::Bitmap::kMaxFileBytes;

  // Images whose 24-bit bitmap file would exceed maxBitmapBytes are refused
  // ("TGif: image too large"); the default is what a BMP file can describe.
  explicit TGif(uint64_t maxBitmapBytes = kMaxBmpBytes)
      : maxBitmapBytes_(maxBitmapBytes < kMaxBmpBytes ? maxBitmapBytes : kMaxBmpBytes) {}

  // Discards what was loaded before, then reads the whole stream from its start.
  void LoadFromStream(Stream& stream);
  void LoadFromBytes(const uint8_t* data, size_t size);

  // The logical screen.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool GlobalColorTableFlag() const { return globalColorTable_ >= 0; }
  int32_t ColorResolution() const { return colorResolution_; }
  bool SortFlag() const { return sortFlag_; }
  int32_t GlobalColorTableSize() const { return globalColorTableSize_; }
  int32_t BackgroundIndex() const { return backgroundIndex_; }
  uint8_t PixelAspect() const { return pixelAspect_; }
  int32_t GlobalColorTable() const { return globalColorTable_; }

  int32_t ImageCount() const { return int32_t(frames_.size()); }
  const GifFrame& Frame(int32_t index) const;
  const std::vector<GifColorTable>& ColorTables() const { return colorTables_; }

  // The frame's bitmap, owned by the decoder. The first request makes the
  // bitmaps of all frames.
  const zarno::Bitmap& Bitmap(int32_t index);
  // Transparent colour index of the frame's first graphic control block, or -1.
  int32_t TransparentIndex(int32_t index) const;
  // Repeat count of a "NETSCAPE" block, -1 without one.
  int32_t LoopCount() const { return loopCount_; }

 private:
  void Clear();
  void ReadScreen(ByteReader& reader);
  int32_t ReadColorTable(ByteReader& reader, int32_t size);
  void ReadImage(ByteReader& reader, std::vector<GifExtension>& extensions);
  bool ReadExtension(ByteReader& reader, std::vector<GifExtension>& extensions);
  void DecodePixels(GifFrame& frame, const std::vector<uint8_t>& data) const;
  void MakeBitmap(GifFrame& frame) const;

  uint64_t maxBitmapBytes_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t colorResolution_ = 0;
  bool sortFlag_ = false;
  int32_t globalColorTableSize_ = 0;
  int32_t backgroundIndex_ = 0;
  uint8_t pixelAspect_ = 0;
  int32_t globalColorTable_ = -1;
  int32_t loopCount_ = -1;
  std::vector<GifColorTable> colorTables_;
  std::vector<GifFrame> frames_;
};

}  // namespace zarno
