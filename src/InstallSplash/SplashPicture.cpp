/*
 * Turns the edition's splash GIF from the main package into a bitmap. SplashCanvas lays the first
 * frame onto a canvas filled with the background colour. SplashPicture extracts and decodes the
 * entry, composes it, and reduces its colours for depths under 16 bits.
 */
#include "InstallSplash/SplashPicture.h"

#include <algorithm>

#include "Imaging/LiteDith.h"

namespace zarno {

// For example '1' gives "SPLASH1.GIF", and a space gives "SPLASH .GIF".
std::string SplashEntryName(char editionLetter) { return std::string("SPLASH") + editionLetter + ".GIF"; }

Bitmap SplashCanvas(TGif& gif, uint32_t background) {
  const zarno::Bitmap& image = gif.Bitmap(0);
  const GifFrame& frame = gif.Frame(0);
  int32_t width = gif.Width(), height = gif.Height();
  // For example, a frame at left 10 and 100 wide on a screen without area gives a width of 110.
  if (width == 0 || height == 0) {
    width = frame.Left + frame.Width;
    height = frame.Top + frame.Height;
  }
  Bitmap canvas(width, height, PixelFormat::Rgb24);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = canvas.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      // Canvas rows store blue, green, red.
      row[3 * x] = BlueOf(background);
      row[3 * x + 1] = GreenOf(background);
      row[3 * x + 2] = RedOf(background);
    }
  }
  const int32_t transparent = gif.TransparentIndex(0);
  // For example, a canvas 555 wide and a frame at 500 that is 100 wide give right = 555, so the
  // frame's last 45 columns are cut.
  const int32_t right = std::min(width, frame.Left + frame.Width);
  const int32_t bottom = std::min(height, frame.Top + frame.Height);
  for (int32_t y = frame.Top; y < bottom; ++y) {
    const uint8_t* from = image.Row(y - frame.Top);
    const uint8_t* indexes = frame.Pixels.data() + size_t(y - frame.Top) * size_t(frame.Width);
    uint8_t* to = canvas.Row(y);
    // Integer promotion means a negative transparent index matches no byte, so every pixel is then
    // copied.
    for (int32_t x = frame.Left; x < right; ++x)
      if (indexes[x - frame.Left] != transparent) std::copy_n(from + 3 * (x - frame.Left), 3, to + 3 * x);
  }
  return canvas;
}

std::unique_ptr<Bitmap> SplashPicture(TPak& mainPak, int32_t index, int32_t colourDepth, uint32_t background) {
  auto stream = mainPak.ExtractStream(index);
  // A missing or empty entry gives no picture rather than a decoder error.
  if (!stream || stream->Size() == 0) return nullptr;
  TGif gif;
  gif.LoadFromStream(*stream);
  Bitmap canvas = SplashCanvas(gif, background);
  if (colourDepth < 16) return ReduceColours(&canvas, colourDepth);
  return std::make_unique<Bitmap>(std::move(canvas));
}

}  // namespace zarno
