#pragma once
// What the splash window shows: the edition's GIF from the main package,
// laid out on its logical screen, and reduced for displays of fewer than
// 16 bits per pixel.
#include <memory>
#include <string>

#include "Imaging/Gif.h"
#include "InstallPak/Pak.h"
#include "Imaging/Bitmap.h"

namespace zarno {

// "SPLASH" + edition letter + ".GIF"; the general edition's letter is a space.
std::string SplashEntryName(char editionLetter);

// The logical screen in the background colour with the first image at its
// offset; its transparent pixels keep the background, parts outside the
// screen are cut off. A screen without area takes the image's extent.
Bitmap SplashCanvas(TGif& gif, uint32_t background);

// The picture of the package's entry, or none when the entry is empty.
// Raises the decoder's error for a damaged picture.
std::unique_ptr<Bitmap> SplashPicture(TPak& mainPak, int32_t index, int32_t colourDepth, uint32_t background);

}  // namespace zarno
