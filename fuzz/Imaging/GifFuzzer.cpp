// Feeds arbitrary bytes to the GIF decoder, then makes and reduces the bitmaps.
#include <cstddef>
#include <cstdint>

#include "Imaging/Gif.h"
#include "Imaging/LiteDith.h"
#include "System/Errors.h"

namespace {
// Small enough that every accepted input decodes quickly.
constexpr uint64_t kMaxBitmapBytes = 1u << 20;
constexpr int64_t kMaxReducedPixels = 1 << 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarno::TGif gif(kMaxBitmapBytes);
  try {
    gif.LoadFromBytes(data, size);
  } catch (const zarno::SetupError&) {
    // A failed load keeps the frames read before the fault; use them too.
  }
  for (int32_t i = 0; i < gif.ImageCount(); ++i) {
    const zarno::Bitmap& bitmap = gif.Bitmap(i);
    if (int64_t(bitmap.Width()) * bitmap.Height() <= kMaxReducedPixels) {
      zarno::ReduceColours(&bitmap, i % 2 ? 4 : 8);
    }
  }
  return 0;
}
