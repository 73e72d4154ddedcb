/*
 * Checks how a GIF splash picture becomes a bitmap. SplashCanvas fills a canvas the size of the
 * GIF's logical screen with the background colour and lays the first image at its offset.
 * SplashPicture reads a package entry and decodes it, keeping 24-bit RGB at depth 32 and giving an
 * indexed bitmap at depths 4 and 8. The fixture writes a three-entry package (a one-pixel picture,
 * an empty entry and a cut-short one) before opening it with TPak, so every read goes through the
 * package. The canvas cases build their GIFs in memory with GifBuilder instead.
 */
#include "InstallSplash/SplashPicture.h"

#include <gtest/gtest.h>

#include "System/HostServices.h"
#include "support/GifBuilder.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

// A 1 x 1 GIF whose only pixel is red.
const std::vector<uint8_t> kRedPixel = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0,
                                        0xFF, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};

class SplashPictureTest : public ::testing::Test {
 protected:
  SplashPictureTest() {
    test::WritePak(folder / "setup.pak", {{"SPLASH .GIF", kRedPixel},
                                          {"SPLASHE.GIF", {}},
                                          {"SPLASHX.GIF", {'G', 'I', 'F', '8', '9', 'a', 0, 0}}});
    // folder and services are members built before this body runs; the package can only be opened
    // once WritePak has created its file.
    pak = std::make_unique<TPak>(services, (folder / "setup.pak").string());
  }
  test::TempFolder folder;
  HostServices services;
  std::unique_ptr<TPak> pak;
};

constexpr uint32_t kFace = 0xD4D0C8;  // the window's background
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

uint32_t PixelAt(const Bitmap& bitmap, int32_t x, int32_t y) {
  // Rgb24 rows hold three bytes per pixel with the red value in the third byte, so a red pixel
  // reads back as 0, 0, 0xFF.
  const uint8_t* p = bitmap.Row(y) + 3 * x;
  return PackColor(p[2], p[1], p[0]);
}

// Every pixel of the canvas, row by row from the top.
std::vector<uint32_t> Pixels(const Bitmap& bitmap) {
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) pixels.push_back(PixelAt(bitmap, x, y));
  return pixels;
}

struct CanvasCase {
  const char* what;
  uint16_t screenWidth, screenHeight;
  uint16_t left, top;
  bool transparentBlue;
  int32_t width, height;
  std::vector<uint32_t> pixels;
};

// A 2 x 2 image (red, green / blue, white) on logical screens of several sizes.
TEST(SplashCanvasTest, TakesTheLogicalScreenAndPlacesTheFirstImageAtItsOffset) {
  const uint32_t F = kFace, R = kRed, G = kGreen, B = kBlue, W = kWhite;
  // Example: the 4 x 3 screen with the image at (1, 1) gives row 0 all background, row 1 F R G F
  // and row 2 F B W F. A 0 x 0 screen grows to left + width by top + height, so 3 x 2 here. At (2,
  // 1) on a 3 x 2 screen only red lands inside; the rest is clipped.
  const std::vector<CanvasCase> cases = {
      {"screen of the image's size", 2, 2, 0, 0, false, 2, 2, {R, G, B, W}},
      {"larger screen, image at an offset", 4, 3, 1, 1, false, 4, 3, {F, F, F, F, F, R, G, F, F, B, W, F}},
      {"transparent pixels show the background", 2, 2, 0, 0, true, 2, 2, {R, G, F, W}},
      {"image partly outside the screen", 3, 2, 2, 1, false, 3, 2, {F, F, F, F, F, R}},
      {"screen without area", 0, 0, 1, 0, false, 3, 2, {F, R, G, F, B, W}},
  };
  for (const CanvasCase& c : cases) {
    test::GifBuilder gif(c.screenWidth, c.screenHeight, {kRed, kGreen, kBlue, kWhite});
    // Marks colour index 2, blue in the table above, as transparent, so that pixel keeps the
    // background.
    if (c.transparentBlue) gif.AddGraphicControl(true, 2);
    test::GifBuilder::Image image;
    image.left = c.left;
    image.top = c.top;
    image.width = image.height = 2;
    // Codes 0 to 3 index the four-colour table row by row (red, green / blue, white); 2 is the LZW
    // minimum code size.
    image.lzw = test::EncodeLzw({0, 1, 2, 3}, 2);
    gif.AddImage(image).AddTrailer();
    TGif decoder;
    decoder.LoadFromBytes(gif.Bytes().data(), gif.Bytes().size());

    const Bitmap canvas = SplashCanvas(decoder, kFace);
    EXPECT_EQ(canvas.Width(), c.width) << c.what;
    EXPECT_EQ(canvas.Height(), c.height) << c.what;
    EXPECT_EQ(Pixels(canvas), c.pixels) << c.what;
  }
}

TEST_F(SplashPictureTest, DecodesTheEditionsPictureAndReducesItForFewColours) {
  EXPECT_EQ(SplashEntryName(' '), "SPLASH .GIF");
  const int32_t index = pak->FindEntry(SplashEntryName(' '));
  // The entry written first is found at index 1.
  ASSERT_EQ(index, 1);

  auto full = SplashPicture(*pak, index, 32, kFace);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->Width(), 1);
  EXPECT_EQ(full->Format(), PixelFormat::Rgb24);
  EXPECT_EQ(std::vector<uint8_t>(full->Row(0), full->Row(0) + 3), (std::vector<uint8_t>{0, 0, 0xFF}));

  for (int32_t depth : {4, 8}) {
    auto reduced = SplashPicture(*pak, index, depth, kFace);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->Format(), PixelFormat::Indexed8) << depth;
    // In the reduced bitmap the pixel is a palette index; looking it up must still give red.
    EXPECT_EQ(reduced->Palette().at(reduced->Row(0)[0]), PackColor(0xFF, 0, 0)) << depth;
  }
}

TEST_F(SplashPictureTest, AnEmptyEntryShowsNothingAndADamagedOneRaises) {
  // An entry with no bytes yields no picture at all, while bytes that are not a complete GIF make
  // decoding throw.
  EXPECT_EQ(SplashPicture(*pak, pak->FindEntry("SPLASHE.GIF"), 32, kFace), nullptr);
  EXPECT_ANY_THROW(SplashPicture(*pak, pak->FindEntry("SPLASHX.GIF"), 32, kFace));
}

}  // namespace
}  // namespace zarno
