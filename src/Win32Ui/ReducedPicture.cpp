/*
 * Loads a bitmap resource, copies its pixels into a 24-bit Bitmap, reduces its colours with
 * ReduceColours, and writes the result into an 8-bit DIB section whose colour table is the reduced
 * palette. Each step returns null when it fails, and the loaded GDI bitmap is deleted once its
 * pixels are copied.
 */
#include "Win32Ui/ReducedPicture.h"

#include <cstring>
#include <vector>

#include "Imaging/LiteDith.h"

namespace zarno {

std::unique_ptr<Bitmap> PictureOf(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return nullptr;
  auto picture = std::make_unique<Bitmap>(info.bmWidth, info.bmHeight, PixelFormat::Rgb24);
  BITMAPINFO header{};
  // A negative height asks GetDIBits for top-down rows, so buffer row 0 is the picture's top row,
  // Row(0).
  header.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint8_t> pixels(picture->Stride() * size_t(info.bmHeight));
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, UINT(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A partial read counts as failure rather than leaving rows blank.
  if (rows != info.bmHeight) return nullptr;
  for (int32_t y = 0; y < info.bmHeight; ++y)
    std::memcpy(picture->Row(y), pixels.data() + size_t(y) * picture->Stride(), picture->Stride());
  return picture;
}

HBITMAP PaletteBitmapOf(const Bitmap& picture) {
  std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  const auto& palette = picture.Palette();
  // The colour table holds only the palette's entries, so pixel indexes must stay below its size.
  info->bmiHeader = {sizeof(BITMAPINFOHEADER), picture.Width(), -picture.Height(), 1, 8, BI_RGB, 0, 0, 0,
                     DWORD(palette.size()), 0};
  // At most 256 entries fit the block; RGBQUAD stores blue, green, red in that order.
  for (size_t i = 0; i < palette.size() && i < 256; ++i)
    info->bmiColors[i] = {BlueOf(palette[i]), GreenOf(palette[i]), RedOf(palette[i]), 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  for (int32_t y = 0; y < picture.Height(); ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + size_t(y) * picture.Stride(), picture.Row(y), picture.Stride());
  return bitmap;
}

HBITMAP LoadReducedPicture(HINSTANCE instance, const char* resource, int32_t colourDepth) {
  HBITMAP loaded = HBITMAP(LoadImageA(instance, resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  const std::unique_ptr<Bitmap> picture = PictureOf(loaded);
  if (loaded) DeleteObject(loaded);
  if (!picture) return nullptr;
  const std::unique_ptr<Bitmap> reduced = ReduceColours(picture.get(), colourDepth);
  return reduced ? PaletteBitmapOf(*reduced) : nullptr;
}

}  // namespace zarno
