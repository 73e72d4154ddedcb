#pragma once
// Pictures of the program's resources for displays with few colours.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "Imaging/Bitmap.h"

namespace zarno {

// The bitmap's pixels as a 24-bit picture; none when they cannot be read.
std::unique_ptr<Bitmap> PictureOf(HBITMAP bitmap);
// An 8-bit DIB section with the picture's palette as its colour table.
HBITMAP PaletteBitmapOf(const Bitmap& picture);

// The bitmap resource reduced for a display of the given colour depth
// (ReduceColours), as an 8-bit DIB section; null when the resource is missing.
HBITMAP LoadReducedPicture(HINSTANCE instance, const char* resource, int32_t colourDepth);

}  // namespace zarno
