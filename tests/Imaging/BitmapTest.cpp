/*
 * Tests of Bitmap: saving to and loading from BMP files, palettes and conversion to 24 bits, and
 * the checks on row access and size. Every failure is expected as a GIFException with a fixed
 * message. Sample24 gives each pixel bytes made from its x and y, so rows and columns can be told
 * apart after a round trip.
 */
#include "Imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Imaging/ImagingErrors.h"

namespace zarno {
namespace {

// Returns the message of a GIFException, or "no error" if the load succeeds; any other exception
// escapes and fails the test.
std::string ErrorOf(const std::vector<uint8_t>& bytes) {
  try {
    Bitmap::LoadFromBmp(bytes.data(), bytes.size());
  } catch (const GIFException& e) {
    return e.what();
  }
  return "no error";
}

// A 3 x 2 picture whose bytes per pixel are stored blue, green, red.
Bitmap Sample24() {
  Bitmap bitmap(3, 2, PixelFormat::Rgb24);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      uint8_t* p = bitmap.Row(y) + 3 * x;
      p[0] = uint8_t(x);       // blue
      p[1] = uint8_t(y);       // green
      p[2] = uint8_t(10 * x);  // red
    }
  return bitmap;
}

// Each row has 3 pixels of 3 bytes, 9 bytes padded to 12; two rows after a 54-byte header make 78.
// Rows are stored bottom up, so the first stored row is y = 1, where x = 2 has blue 2 and green 1.
TEST(Bitmap, BmpImageRoundTripsBottomUpWithPaddedRows) {
  Bitmap original = Sample24();
  std::vector<uint8_t> file = original.SaveToBmp();
  ASSERT_EQ(file.size(), 54u + 2 * 12);  // 3 pixels * 3 bytes padded to 12
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(file[54 + 3 * 2], 2);  // first stored row is the bottom one: blue of x=2
  EXPECT_EQ(file[54 + 3 * 2 + 1], 1);
  Bitmap loaded = Bitmap::LoadFromBmp(file.data(), file.size());
  EXPECT_EQ(loaded.Format(), PixelFormat::Rgb24);
  // Only the 9 pixel bytes of each row are compared.
  for (int32_t y = 0; y < 2; ++y) EXPECT_EQ(std::memcmp(loaded.Row(y), original.Row(y), 9), 0);
}

// Index 7 is beyond the two-entry palette and converts to black. After conversion each pixel takes
// 3 bytes, so pixel 4 starts at byte 12 and pixel 3 at byte 9.
TEST(Bitmap, PalettisedImageRoundTripsAndConvertsTo24) {
  Bitmap indexed(5, 1, PixelFormat::Indexed8);
  indexed.Palette() = {0x102030, 0xA0B0C0};
  indexed.Row(0)[4] = 1;
  indexed.Row(0)[3] = 7;  // outside the palette: black
  std::vector<uint8_t> file = indexed.SaveToBmp();
  Bitmap loaded = Bitmap::LoadFromBmp(file.data(), file.size());
  EXPECT_EQ(loaded.Palette(), indexed.Palette());
  loaded.ConvertTo24();
  EXPECT_EQ(loaded.Format(), PixelFormat::Rgb24);
  const uint8_t* row = loaded.Row(0);
  EXPECT_EQ(PackColor(row[2], row[1], row[0]), 0x102030u);
  EXPECT_EQ(PackColor(row[14], row[13], row[12]), 0xA0B0C0u);
  EXPECT_EQ(PackColor(row[11], row[10], row[9]), 0u);
}

TEST(Bitmap, ReadsOtherBitDepthsAndTopDownFiles) {
  // 2 x 2, 4 bits per pixel, top-down (negative height), two colours.
  std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
                               40, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 4, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 255, 0, 255, 0, 0, 0,
                               0x10, 0, 0, 0, 0x01, 0, 0, 0};
  // The negative height makes the first stored row row 0 of the bitmap.
  Bitmap bitmap = Bitmap::LoadFromBmp(file.data(), file.size());
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.Row(0)[0], 1);
  EXPECT_EQ(bitmap.Row(0)[1], 0);
  EXPECT_EQ(bitmap.Row(1)[1], 1);
  EXPECT_EQ(bitmap.Palette()[0], 0xFF0000u);
}

// Every bad file is the good one with one byte changed or the last byte cut; all of them give the
// same message.
TEST(Bitmap, RefusesInvalidImages) {
  std::vector<uint8_t> good = Sample24().SaveToBmp();
  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> bad = {
      {"empty", {}},
      {"letters", changed(1, 'X')},
      {"pixels cut short", cut},
      {"bit count", changed(28, 16)},
      {"compressed", changed(30, 1)},
      {"zero width", changed(18, 0)},
      {"pixel offset past the end", changed(13, 0x7F)},
      {"header size", changed(14, 12)},
  };
  for (const auto& [name, bytes] : bad) EXPECT_EQ(ErrorOf(bytes), "Bitmap image is not valid") << name;
}

// Row accepts only 0 to Height - 1; a 70000 x 70000 picture is refused with the allocation
// message; a Device bitmap offers no rows and cannot be converted.
TEST(Bitmap, RowAccessIsChecked) {
  Bitmap bitmap(2, 2, PixelFormat::Indexed8);
  EXPECT_THROW(bitmap.Row(2), GIFException);
  EXPECT_THROW(bitmap.Row(-1), GIFException);
  try {
    bitmap.Row(2);
  } catch (const GIFException& e) {
    EXPECT_STREQ(e.what(), "Scan line index out of range");
  }
  try {
    Bitmap(70000, 70000, PixelFormat::Rgb24);
    ADD_FAILURE() << "a picture larger than a BMP file can hold";
  } catch (const GIFException& e) {
    EXPECT_STREQ(e.what(), "Failed to allocate memory for GIF DIB");
  }
  Bitmap device(2, 2, PixelFormat::Device);
  EXPECT_THROW(device.Row(0), GIFException);
  EXPECT_THROW(device.ConvertTo24(), GIFException);
}

}  // namespace
}  // namespace zarno
