// The edition picture as a display of fewer than 8 bits per pixel gets it:
// reduced to the 20 colours of the system's default palette.
#include "Win32Ui/ReducedPicture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace zarno {
namespace {

// Reads the 20 entries of the stock default palette and packs each with PackColor, so that pixels
// packed the same way can be looked up in the set.
std::set<uint32_t> DefaultPaletteColours() {
  PALETTEENTRY entries[20];
  GetPaletteEntries(HPALETTE(GetStockObject(DEFAULT_PALETTE)), 0, 20, entries);
  std::set<uint32_t> colours;
  for (const PALETTEENTRY& e : entries) colours.insert(PackColor(e.peRed, e.peGreen, e.peBlue));
  return colours;
}

TEST(ReducedPictureTest, TheEditionPictureForFourBitsUsesTheSystemColoursOnly) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (set DISPLAY to an X server)";
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Asks for the picture reduced for a 4-bit display; the result is still expected to be an 8-bit
  // DIB section of 417 by 161 pixels.
  HBITMAP reduced = LoadReducedPicture(instance, "SETUPG", 4);
  ASSERT_NE(reduced, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(reduced, sizeof section, &section), int(sizeof section));
  EXPECT_EQ(section.dsBm.bmBitsPixel, 8);
  EXPECT_EQ(section.dsBm.bmWidth, 417);
  EXPECT_EQ(section.dsBm.bmHeight, 161);

  const std::unique_ptr<Bitmap> shown = PictureOf(reduced);
  ASSERT_NE(shown, nullptr);
  const std::set<uint32_t> system = DefaultPaletteColours();
  std::set<uint32_t> used;
  for (int32_t y = 0; y < shown->Height(); ++y)
    for (int32_t x = 0; x < shown->Width(); ++x) {
      // Each row of the shown bitmap holds 3 bytes per pixel in blue, green, red order, so bytes
      // 2, 1 and 0 give red, green and blue for PackColor.
      const uint8_t* p = shown->Row(y) + 3 * x;
      used.insert(PackColor(p[2], p[1], p[0]));
    }
  for (uint32_t colour : used) EXPECT_TRUE(system.count(colour)) << std::hex << colour;
  // More than two distinct colours must remain, so a picture reduced to almost nothing does not
  // pass.
  EXPECT_GT(used.size(), 2u);
  DeleteObject(reduced);

  // A resource name with no picture behind it gives null.
  EXPECT_EQ(LoadReducedPicture(instance, "NOSUCHPICTURE", 4), nullptr);
}

}  // namespace
}  // namespace zarno
