#include "InstallSplash/SplashPicture.h"

#include "Imaging/Gif.h"
#include "Imaging/LiteDith.h"

namespace zarno {

std::string SplashEntryName(char editionLetter) { return std::string("SPLASH") + editionLetter + ".GIF"; }

std::unique_ptr<Bitmap> SplashPicture(TPak& mainPak, int32_t index, int32_t colourDepth) {
  auto stream = mainPak.ExtractStream(index);
  if (!stream || stream->Size() == 0) return nullptr;
  TGif gif;
  gif.LoadFromStream(*stream);
  const Bitmap& frame = gif.Bitmap(0);
  if (colourDepth < 16) return ReduceColours(&frame, colourDepth);
  return std::make_unique<Bitmap>(frame);
}

}  // namespace zarno
