#pragma once
// What a GIF file holds once read: colour tables, extension records, frames.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Imaging/Bitmap.h"

namespace zarno {

// Colours packed as red + green * 256 + blue * 65536, as stored in the file.
struct GifColorTable {
  int32_t Count = 0;
  std::array<int32_t, 256> Colors{};
};

// One data sub-block: its length and up to 255 bytes.
struct GifSubBlock {
  int32_t Length = 0;
  std::array<uint8_t, 255> Data{};
};

struct GifGraphicControl {
  uint8_t BlockSize = 4;
  uint8_t Disposal = 0;
  bool UserInput = false;
  bool TransparentFlag = false;
  uint16_t Delay = 0;  // hundredths of a second
  uint8_t TransparentIndex = 0;
};

struct GifComment {
  std::vector<GifSubBlock> Blocks;
};

struct GifPlainText {
  uint8_t BlockSize = 12;
  uint16_t GridLeft = 0, GridTop = 0, GridWidth = 0, GridHeight = 0;
  uint8_t CellWidth = 0, CellHeight = 0, Foreground = 0, Background = 0;
  std::vector<GifSubBlock> Blocks;
};

struct GifApplication {
  uint8_t BlockSize = 11;
  std::array<char, 8> Identifier{};
  std::array<uint8_t, 3> Authentication{};
  std::vector<GifSubBlock> Blocks;
};

struct GifExtension {
  uint8_t Label = 0;
  std::variant<GifGraphicControl, GifComment, GifPlainText, GifApplication> Data;
};

struct GifFrame {
  int32_t Index = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool LocalColorTable = false;
  bool Interlaced = false;
  bool Sorted = false;
  int32_t ColorTableSize = 0;
  int32_t ColorTable = -1;  // index into the decoder's colour table list
  int32_t LzwMinimumCodeSize = 0;
  std::vector<GifExtension> Extensions;
  std::vector<uint8_t> Pixels;  // colour indexes, top row first
  int32_t PixelCount = 0;
  std::unique_ptr<zarno::Bitmap> Bitmap;
};

}  // namespace zarno
