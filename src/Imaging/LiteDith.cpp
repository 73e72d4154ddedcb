/*
 * Reduces a bitmap to 8-bit indexes. It builds either the system palette or one with quantised
 * colours set between the system colours. It then dithers every row with Floyd-Steinberg error
 * diffusion through a colour lookup on that palette.
 */
#include "Imaging/LiteDith.h"

#include <optional>

#include "Imaging/ColorLookup.h"
#include "Imaging/ColorQuantizer.h"
#include "Imaging/DitherEngine.h"
#include "Imaging/SystemPalette.h"

namespace zarno {

namespace {

constexpr int32_t kQuantizerColors = 236;
constexpr int32_t kQuantizerBits = 8;
constexpr size_t kSystemHalf = 10;

std::vector<uint32_t> SystemPalette() { return {kSystemPaletteColors.begin(), kSystemPaletteColors.end()}; }

void DitherRows(const Bitmap& source, Bitmap& result, TDitherEngine& engine) {
  for (int32_t y = 0; y < source.Height(); ++y) {
    const uint8_t* from = source.Row(y);
    uint8_t* to = result.Row(y);
    uint8_t red, green, blue;
    for (int32_t n = 0; n < source.Width(); ++n) {
      // The engine decides the column, so rows alternate direction; n only counts the pixels.
      int32_t x = engine.Column();
      const uint8_t* pixel = from + 3 * x;
      // Source pixels are stored blue, green, red; the chosen colour that comes back is not used.
      to[x] = engine.DitherPixel(pixel[2], pixel[1], pixel[0], red, green, blue);
    }
    engine.EndRow();
  }
}

}  // namespace

std::vector<uint32_t> OptimisedPalette(const Bitmap& source) {
  TColorQuantizer quantizer(kQuantizerColors, kQuantizerBits);
  for (int32_t y = 0; y < source.Height(); ++y) {
    const uint8_t* pixel = source.Row(y);
    for (int32_t x = 0; x < source.Width(); ++x, pixel += 3) quantizer.AddColor(pixel[2], pixel[1], pixel[0]);
  }
  std::vector<uint32_t> colors = quantizer.Colors();
  std::vector<uint32_t> palette(256, 0);
  // The first ten system colours fill entries 0-9, the next ten fill entries 246-255.
  for (size_t i = 0; i < kSystemHalf; ++i) {
    palette[i] = kSystemPaletteColors[i];
    palette[256 - kSystemHalf + i] = kSystemPaletteColors[kSystemHalf + i];
  }
  // Quantised colours fill entries 10-245; if there are fewer than 236, the rest stay 0.
  for (size_t i = 0; i < colors.size() && i < size_t(kQuantizerColors); ++i) palette[kSystemHalf + i] = colors[i];
  return palette;
}

std::unique_ptr<Bitmap> ReduceBitmap(const Bitmap& source, PaletteKind kind) {
  auto result = std::make_unique<Bitmap>(source.Width(), source.Height(), PixelFormat::Indexed8);
  // The caller's bitmap is left as it is; only a palettised one is copied.
  std::optional<Bitmap> converted;
  if (source.Format() != PixelFormat::Rgb24) {
    converted.emplace(source);
    converted->ConvertTo24();
  }
  const Bitmap& rgb = converted ? *converted : source;

  result->Palette() = kind == PaletteKind::System ? SystemPalette() : OptimisedPalette(rgb);
  TFastColorLookup lookup(result->Palette());
  TFloydSteinbergEngine engine(lookup, rgb.Width());
  DitherRows(rgb, *result, engine);
  return result;
}

std::unique_ptr<Bitmap> ReduceColours(const Bitmap* bitmap, int32_t depth) {
  if (!bitmap || bitmap->Empty()) return nullptr;
  // A device bitmap is returned as a plain copy, not reduced.
  if (bitmap->Format() == PixelFormat::Device) return std::make_unique<Bitmap>(*bitmap);
  // Depths below 8 get the system palette; 8 and above get the optimised one.
  return ReduceBitmap(*bitmap, depth < 8 ? PaletteKind::System : PaletteKind::Optimised);
}

}  // namespace zarno
