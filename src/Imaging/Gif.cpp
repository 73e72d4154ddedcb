/*
 * Parses a GIF held in memory: the signature and logical screen, then a loop over blocks in which
 * extensions are gathered and handed to the next image. Each colour table is stored once in
 * colorTables_ and referred to by index; each image's LZW data is joined from its sub-blocks,
 * decoded to colour indexes and put back in row order if interlaced. Bitmaps are made on first
 * request by writing a 24-bit BMP file in memory and loading it. Every error goes through
 * RaiseGifError.
 */
#include "Imaging/Gif.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "Imaging/GifErrors.h"
#include "Imaging/GifLzw.h"
#include "Imaging/ImagingErrors.h"
#include "System/ByteReader.h"

namespace zarno {

namespace {

constexpr uint8_t kImageIntroducer = 0x2C;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kCommentLabel = 0xFE;
constexpr uint8_t kPlainTextLabel = 0x01;
constexpr uint8_t kApplicationLabel = 0xFF;
constexpr size_t kBmpHeaderSize = 54;

// A block-length byte at the end of the data counts as 0, which ends the block.
uint8_t LengthByte(ByteReader& reader) { return reader.AtEnd() ? 0 : reader.Byte(); }

void CheckSignature(const uint8_t* data, size_t size) {
  if (size < 6) RaiseGifError(kGifBadSignature);
  char folded[6];
  // Folding to upper case also accepts a lower-case signature such as gif89a.
  for (int i = 0; i < 6; ++i) folded[i] = char(std::toupper(data[i]));
  if (std::memcmp(folded, "GIF87A", 6) != 0 && std::memcmp(folded, "GIF89A", 6) != 0) RaiseGifError(kGifBadSignature);
}

std::vector<GifSubBlock> ReadSubBlocks(ByteReader& reader) {
  std::vector<GifSubBlock> blocks;
  // The loop ends at a zero length byte or at the end of the data; a length is at most 255, so it
  // fits the block's array.
  while (uint8_t length = LengthByte(reader)) {
    if (length > reader.Remaining()) RaiseGifError(kGifUnexpectedEnd);
    GifSubBlock& block = blocks.emplace_back();
    block.Length = length;
    std::memcpy(block.Data.data(), reader.Bytes(length), length);
  }
  return blocks;
}

std::vector<uint8_t> ReadImageData(ByteReader& reader) {
  std::vector<uint8_t> data;
  // The joined data can never be longer than what is left, so this one reservation covers it.
  data.reserve(reader.Remaining());
  while (uint8_t length = LengthByte(reader)) {
    if (length > reader.Remaining()) RaiseGifError(kGifUnexpectedEnd);
    const uint8_t* bytes = reader.Bytes(length);
    data.insert(data.end(), bytes, bytes + length);
  }
  return data;
}

void ExpectBlockSize(ByteReader& reader, uint8_t size) {
  if (reader.Byte() != size) RaiseGifError(kGifBadExtensionSize);
}

GifGraphicControl ReadGraphicControl(ByteReader& reader) {
  ExpectBlockSize(reader, 4);
  GifGraphicControl control;
  uint8_t packed = reader.Byte();
  // Packed field: disposal in bits 2-4, user input in bit 1, transparency in bit 0.
  control.Disposal = (packed >> 2) & 7;
  control.UserInput = packed & 2;
  control.TransparentFlag = packed & 1;
  control.Delay = reader.Le16();
  control.TransparentIndex = reader.Byte();
  // The block must end with a zero terminator; the end of the data also counts as one.
  if (LengthByte(reader) != 0) RaiseGifError(kGifBadExtensionTerminator);
  return control;
}

GifPlainText ReadPlainText(ByteReader& reader) {
  ExpectBlockSize(reader, 12);
  GifPlainText text;
  text.GridLeft = reader.Le16();
  text.GridTop = reader.Le16();
  text.GridWidth = reader.Le16();
  text.GridHeight = reader.Le16();
  text.CellWidth = reader.Byte();
  text.CellHeight = reader.Byte();
  text.Foreground = reader.Byte();
  text.Background = reader.Byte();
  text.Blocks = ReadSubBlocks(reader);
  return text;
}

GifApplication ReadApplication(ByteReader& reader) {
  ExpectBlockSize(reader, 11);
  GifApplication application;
  std::memcpy(application.Identifier.data(), reader.Bytes(8), 8);
  std::memcpy(application.Authentication.data(), reader.Bytes(3), 3);
  application.Blocks = ReadSubBlocks(reader);
  return application;
}

// Row order of an interlaced image: every 8th row from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int32_t> InterlacedRows(int32_t height) {
  std::vector<int32_t> rows;
  rows.reserve(size_t(height));
  // For height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  static const int32_t kStart[4] = {0, 4, 2, 1};
  static const int32_t kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int32_t row = kStart[pass]; row < height; row += kStep[pass]) rows.push_back(row);
  return rows;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, uint16_t(v));
  Put16(out, uint16_t(v >> 16));
}

// Three bytes per pixel rounded up to a multiple of four: width 5 gives 15, rounded to 16.
uint64_t BitmapStride(int32_t width) { return (uint64_t(width) * 3 + 3) & ~uint64_t(3); }

}  // namespace

void TGif::Clear() {
  width_ = height_ = 0;
  colorResolution_ = 0;
  sortFlag_ = false;
  globalColorTableSize_ = 0;
  backgroundIndex_ = 0;
  pixelAspect_ = 0;
  // -1 marks no global table and no loop block.
  globalColorTable_ = -1;
  loopCount_ = -1;
  colorTables_.clear();
  frames_.clear();
}

void TGif::LoadFromStream(Stream& stream) {
  stream.Seek(0);
  std::vector<uint8_t> buffer(size_t(stream.Size()));
  stream.ReadBuffer(buffer.data(), buffer.size());
  LoadFromBytes(buffer.data(), buffer.size());
}

void TGif::LoadFromBytes(const uint8_t* data, size_t size) {
  Clear();
  CheckSignature(data, size);
  // The reader starts past the 6-byte signature and is given a callback that raises the
  // unexpected-end error.
  ByteReader reader(data + 6, size - 6, [] { RaiseGifError(kGifUnexpectedEnd); });
  ReadScreen(reader);
  std::vector<GifExtension> extensions;
  for (;;) {
    uint8_t introducer = LengthByte(reader);
    // A missing trailer is no error: the end of the data reads as 0 and stops the loop.
    if (introducer == kTrailer || introducer == 0) break;
    if (introducer == kImageIntroducer) {
      ReadImage(reader, extensions);
    } else if (introducer == kExtensionIntroducer) {
      // False means a comment was cut short after an image; loading stops with the frames read so
      // far.
      if (!ReadExtension(reader, extensions)) break;
    } else {
      RaiseGifError(kGifUnknownOperation);
    }
  }
  if (frames_.empty()) RaiseGifError(kGifNoImage);
}

void TGif::ReadScreen(ByteReader& reader) {
  width_ = reader.Le16();
  height_ = reader.Le16();
  uint8_t packed = reader.Byte();
  backgroundIndex_ = reader.Byte();
  pixelAspect_ = reader.Byte();
  // Colour resolution is bits 4-6 plus one; the table size is 2 << bits 0-2, so 0 gives 2 and 7
  // gives 256. The size is set even when bit 7 says no table follows.
  colorResolution_ = ((packed >> 4) & 7) + 1;
  sortFlag_ = packed & 8;
  globalColorTableSize_ = 2 << (packed & 7);
  if (packed & 0x80) globalColorTable_ = ReadColorTable(reader, globalColorTableSize_);
}

int32_t TGif::ReadColorTable(ByteReader& reader, int32_t size) {
  const uint8_t* rgb = reader.Bytes(size_t(size) * 3);
  GifColorTable& table = colorTables_.emplace_back();
  table.Count = size;
  // Packs red lowest: bytes 10, 20, 30 give 10 + 20 * 256 + 30 * 65536.
  for (int32_t i = 0; i < size; ++i) table.Colors[i] = rgb[3 * i] | rgb[3 * i + 1] << 8 | rgb[3 * i + 2] << 16;
  return int32_t(colorTables_.size() - 1);
}

void TGif::ReadImage(ByteReader& reader, std::vector<GifExtension>& extensions) {
  GifFrame frame;
  frame.Index = int32_t(frames_.size());
  frame.Left = reader.Le16();
  frame.Top = reader.Le16();
  frame.Width = reader.Le16();
  frame.Height = reader.Le16();
  uint8_t packed = reader.Byte();
  frame.LocalColorTable = packed & 0x80;
  frame.Interlaced = packed & 0x40;
  frame.Sorted = packed & 0x20;
  // Extensions seen since the previous image belong to this one; clearing the moved-from vector
  // leaves it empty for the next image.
  frame.Extensions = std::move(extensions);
  extensions.clear();
  if (frame.LocalColorTable) {
    frame.ColorTableSize = 2 << (packed & 7);
    frame.ColorTable = ReadColorTable(reader, frame.ColorTableSize);
  } else if (globalColorTable_ >= 0) {
    frame.ColorTableSize = globalColorTableSize_;
    frame.ColorTable = globalColorTable_;
  } else {
    RaiseGifError(kGifNoColorTable);
  }
  // Checked against the code size limit by DecodeGifLzw.
  frame.LzwMinimumCodeSize = reader.Byte();
  std::vector<uint8_t> data = ReadImageData(reader);
  DecodePixels(frame, data);
  frames_.push_back(std::move(frame));
}

void TGif::DecodePixels(GifFrame& frame, const std::vector<uint8_t>& data) const {
  if (frame.Width == 0 || frame.Height == 0) RaiseGifError("image has no pixels");
  // Checked in 64 bits before any allocation, counting the padded rows and the BMP header, so an
  // oversized frame is refused before its pixels or bitmap are made.
  if (BitmapStride(frame.Width) * uint64_t(frame.Height) + kBmpHeaderSize > maxBitmapBytes_)
    RaiseGifError("image too large");
  frame.PixelCount = frame.Width * frame.Height;
  try {
    // A failed allocation becomes the same too-large error.
    frame.Pixels.assign(size_t(frame.PixelCount), 0);
  } catch (const std::bad_alloc&) {
    RaiseGifError("image too large");
  }
  DecodeGifLzw(data.data(), data.size(), frame.LzwMinimumCodeSize, frame.Pixels.data(), frame.Pixels.size());
  if (!frame.Interlaced) return;
  std::vector<uint8_t> ordered(frame.Pixels.size());
  size_t width = size_t(frame.Width);
  std::vector<int32_t> rows = InterlacedRows(frame.Height);
  // Stored row i belongs at rows[i]: for height 10, stored row 1 becomes row 8.
  for (size_t i = 0; i < rows.size(); ++i)
    std::memcpy(ordered.data() + size_t(rows[i]) * width, frame.Pixels.data() + i * width, width);
  frame.Pixels.swap(ordered);
}

bool TGif::ReadExtension(ByteReader& reader, std::vector<GifExtension>& extensions) {
  uint8_t label = reader.Byte();
  GifExtension extension;
  extension.Label = label;
  switch (label) {
    case kGraphicControlLabel:
      extension.Data = ReadGraphicControl(reader);
      break;
    case kCommentLabel:
      try {
        extension.Data = GifComment{ReadSubBlocks(reader)};
      } catch (const EInvalidGraphicOperation&) {
        // A comment cut short after a picture: keep what was read.
        if (frames_.empty()) throw;
        return false;
      }
      break;
    case kPlainTextLabel:
      extension.Data = ReadPlainText(reader);
      break;
    case kApplicationLabel: {
      GifApplication application = ReadApplication(reader);
      // Only a NETSCAPE block whose first sub-block has 3 bytes sets the loop count, from bytes 1
      // and 2, low byte first; byte 0 is not read.
      if (std::memcmp(application.Identifier.data(), "NETSCAPE", 8) == 0 && !application.Blocks.empty() &&
          application.Blocks[0].Length == 3)
        loopCount_ = application.Blocks[0].Data[1] | application.Blocks[0].Data[2] << 8;
      extension.Data = std::move(application);
      break;
    }
    default: {
      char text[32];
      // The unknown label is shown as four hex digits.
      std::snprintf(text, sizeof text, "unknown extension: %04X", unsigned(label));
      RaiseGifError(text);
    }
  }
  extensions.push_back(std::move(extension));
  return true;
}

const GifFrame& TGif::Frame(int32_t index) const {
  if (index < 0 || index >= ImageCount()) RaiseGifError(kGifIndexOutOfRange);
  return frames_[size_t(index)];
}

int32_t TGif::TransparentIndex(int32_t index) const {
  for (const GifExtension& extension : Frame(index).Extensions) {
    // Only the first graphic control block counts; if its flag is clear the result is -1 whatever
    // later blocks say.
    if (const auto* control = std::get_if<GifGraphicControl>(&extension.Data))
      return control->TransparentFlag ? control->TransparentIndex : -1;
  }
  return -1;
}

const zarno::Bitmap& TGif::Bitmap(int32_t index) {
  // Called only for its range check, before any bitmap is made.
  Frame(index);
  for (GifFrame& frame : frames_)
    if (!frame.Bitmap) MakeBitmap(frame);
  return *frames_[size_t(index)].Bitmap;
}

void TGif::MakeBitmap(GifFrame& frame) const {
  // The key colour replaces the transparent entry in this frame's copy of
  // the table only, so frames sharing the table keep their real colour.
  GifColorTable table = colorTables_[size_t(frame.ColorTable)];
  int32_t transparent = TransparentIndex(frame.Index);
  // An index beyond the table's count leaves the frame unkeyed.
  bool keyed = transparent >= 0 && transparent < table.Count;
  // The entry takes the key colour, packed red lowest as the table stores colours.
  if (keyed) table.Colors[size_t(transparent)] = 37 | 7 << 8 | 23 << 16;

  size_t stride = size_t(BitmapStride(frame.Width));
  size_t imageSize = stride * size_t(frame.Height);
  std::vector<uint8_t> file;
  file.reserve(kBmpHeaderSize + imageSize);
  file.push_back('B');
  file.push_back('M');
  // 14-byte file header: total size, a reserved zero, pixel data at byte 54; then the 40-byte info
  // header with width, a positive height for bottom-up rows, one plane, 24 bits and six zero
  // fields.
  Put32(file, uint32_t(imageSize + kBmpHeaderSize));
  Put32(file, 0);
  Put32(file, kBmpHeaderSize);
  Put32(file, 40);
  Put32(file, uint32_t(frame.Width));
  Put32(file, uint32_t(frame.Height));
  Put16(file, 1);
  Put16(file, 24);
  for (int i = 0; i < 6; ++i) Put32(file, 0);
  // Growing the vector zero-fills the row padding.
  file.resize(kBmpHeaderSize + imageSize);
  for (int32_t y = 0; y < frame.Height; ++y) {
    const uint8_t* from = frame.Pixels.data() + size_t(y) * size_t(frame.Width);
    // Rows are written bottom-up: top row y goes to file row Height - 1 - y.
    uint8_t* to = file.data() + kBmpHeaderSize + size_t(frame.Height - 1 - y) * stride;
    for (int32_t x = 0; x < frame.Width; ++x) {
      int32_t color = table.Colors[from[x]];
      // BMP stores blue, green, red; with red in the low byte of the colour, blue is the top byte.
      to[3 * x] = uint8_t(color >> 16);
      to[3 * x + 1] = uint8_t(color >> 8);
      to[3 * x + 2] = uint8_t(color);
    }
  }
  // The bitmap is built by parsing the in-memory file.
  frame.Bitmap = std::make_unique<zarno::Bitmap>(zarno::Bitmap::LoadFromBmp(file.data(), file.size()));
  if (keyed) {
    frame.Bitmap->Transparent = true;
    frame.Bitmap->TransparentColor = kGifTransparentKey;
  }
}

}  // namespace zarno
