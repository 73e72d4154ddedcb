#pragma once
// Colour reduction for displays with few colours: Floyd-Steinberg error
// diffusion against the 20 system colours (below 8 bits per pixel) or an
// optimised 256-colour palette (8 bits and more).
#include <cstdint>
#include <memory>
#include <vector>

#include "Imaging/Bitmap.h"

namespace zarno {

enum class PaletteKind { System, Optimised };

// A new 8-bit bitmap for a display of the given colour depth; none for a
// missing or empty bitmap, a plain copy of a bitmap in the display's own format.
std::unique_ptr<Bitmap> ReduceColours(const Bitmap* bitmap, int32_t depth);

// The source dithered against the palette into a new 8-bit bitmap.
std::unique_ptr<Bitmap> ReduceBitmap(const Bitmap& source, PaletteKind kind);

// 256 entries: the first ten system colours, up to 236 colours of an octree
// quantizer over the 24-bit source (then black), the last ten system colours.
std::vector<uint32_t> OptimisedPalette(const Bitmap& source);

}  // namespace zarno
