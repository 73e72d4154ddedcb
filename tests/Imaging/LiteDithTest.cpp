/*
 * Checks colour reduction for displays of few colours, from ReduceColours, which turns a
 * true-colour bitmap into an 8-bit indexed one laid out around the system palette, to the parts
 * tested on their own: TFastColorLookup, whose first answer for a 5-5-5 colour cell decides the
 * whole cell, TFloydSteinbergEngine, which spreads each pixel's error in sixteenths over
 * serpentine rows, TColorQuantizer, a tree that merges nodes once it holds too many leaves, and
 * OptimisedPalette. Flat and SetPixel write pixels blue first, the byte order the bitmaps are read
 * in.
 */
#include "Imaging/LiteDith.h"

#include <gtest/gtest.h>

#include <set>

#include "System/Errors.h"
#include "Imaging/ColorLookup.h"
#include "Imaging/ColorQuantizer.h"
#include "Imaging/DitherEngine.h"
#include "Imaging/SystemPalette.h"

namespace zarno {
namespace {

// Entries of the 20-colour system palette that the 4-bit tests expect: red at 13, mid grey at 12,
// black at 0.
constexpr int32_t kSystemRed = 13;
constexpr int32_t kSystemGrey = 12;  // 128, 128, 128
constexpr int32_t kSystemBlack = 0;

Bitmap Flat(int32_t width, int32_t height, uint32_t color) {
  Bitmap bitmap(width, height, PixelFormat::Rgb24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = bitmap.Row(y) + 3 * x;
      p[0] = BlueOf(color);
      p[1] = GreenOf(color);
      p[2] = RedOf(color);
    }
  return bitmap;
}

void SetPixel(Bitmap& bitmap, int32_t x, int32_t y, uint32_t color) {
  uint8_t* p = bitmap.Row(y) + 3 * x;
  p[0] = BlueOf(color);
  p[1] = GreenOf(color);
  p[2] = RedOf(color);
}

TEST(ReduceColours, RedPixelOnFourBitDisplayPointsAtSystemRed) {
  // On a 4-bit display the palette is only the 20 system colours, and pure red lands on its exact
  // entry.
  Bitmap red = Flat(1, 1, 0xFF0000);
  std::unique_ptr<Bitmap> reduced = ReduceColours(&red, 4);
  ASSERT_NE(reduced, nullptr);
  EXPECT_EQ(reduced->Format(), PixelFormat::Indexed8);
  EXPECT_EQ(reduced->Width(), 1);
  ASSERT_EQ(reduced->Palette().size(), 20u);
  EXPECT_EQ(reduced->Row(0)[0], kSystemRed);
  EXPECT_EQ(reduced->Palette()[kSystemRed], 0xFF0000u);
}

TEST(ReduceColours, FewColoursOnEightBitDisplayKeepTheirOwnEntries) {
  // Five colours fit easily in the free middle of a 256-entry palette, so each is kept exactly
  // rather than dithered.
  const std::vector<uint32_t> colors = {0x203040, 0x7090B0, 0xE01050, 0x30F060, 0x4060A0};
  Bitmap picture(5, 3, PixelFormat::Rgb24);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x) SetPixel(picture, x, y, colors[size_t((x + y) % 5)]);
  std::unique_ptr<Bitmap> reduced = ReduceColours(&picture, 8);
  const std::vector<uint32_t>& palette = reduced->Palette();
  ASSERT_EQ(palette.size(), 256u);
  // Layout: the first ten system colours at 0 to 9, the last ten at 246 to 255, the picture's
  // colours in any order at 10 to 14, zeros in between.
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(palette[i], kSystemPaletteColors[i]);
    EXPECT_EQ(palette[246 + i], kSystemPaletteColors[10 + i]);
  }
  EXPECT_EQ(std::set<uint32_t>(palette.begin() + 10, palette.begin() + 15),
            std::set<uint32_t>(colors.begin(), colors.end()));
  for (size_t i = 15; i < 246; ++i) EXPECT_EQ(palette[i], 0u) << i;
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(palette[reduced->Row(y)[x]], colors[size_t((x + y) % 5)]);
}

TEST(ReduceColours, FlatGreyBecomesBlackAndGreyMixture) {
  // Grey 100 lies between black 0 and grey 128, so only these two may be used; about 100 / 128,
  // roughly 78 percent, grey pixels give a mean red of 100 within 2.
  Bitmap grey = Flat(64, 64, 0x646464);
  std::unique_ptr<Bitmap> reduced = ReduceColours(&grey, 4);
  double sum = 0;
  std::set<int> used;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      uint8_t index = reduced->Row(y)[x];
      used.insert(index);
      sum += RedOf(reduced->Palette()[index]);
    }
  EXPECT_EQ(used, (std::set<int>{kSystemBlack, kSystemGrey}));
  EXPECT_NEAR(sum / (64 * 64), 100.0, 2.0);
}

TEST(ReduceColours, SecondRowIsWalkedRightToLeft) {
  // The error of the last pixel of the first row lifts the right-hand end of
  // the second row (50 alone is black, 50 plus the error is nearer grey 128);
  // walked left to right, the second row's first pixels would take it away.
  Bitmap picture = Flat(4, 2, 0x323232);
  // Row 0 is black, black, black, then 60; row 1 is all 50.
  for (int32_t x = 0; x < 3; ++x) SetPixel(picture, x, 0, 0);
  SetPixel(picture, 3, 0, 0x3C3C3C);
  std::unique_ptr<Bitmap> reduced = ReduceColours(&picture, 4);
  // 60 is nearer 0 than 128, so it turns black and passes an error of 60 on to the row below.
  EXPECT_EQ(reduced->Row(0)[3], kSystemBlack);
  EXPECT_EQ(reduced->Row(1)[3], kSystemGrey);
  EXPECT_EQ(reduced->Row(1)[2], kSystemBlack);
}

TEST(ReduceColours, MissingEmptyAndDeviceBitmaps) {
  // A missing bitmap or one of zero width gives no result; a Device bitmap is copied in its own
  // format and size instead of being reduced.
  EXPECT_EQ(ReduceColours(nullptr, 4), nullptr);
  Bitmap empty(0, 5, PixelFormat::Rgb24);
  EXPECT_EQ(ReduceColours(&empty, 4), nullptr);
  Bitmap device(7, 3, PixelFormat::Device);
  std::unique_ptr<Bitmap> copy = ReduceColours(&device, 4);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Format(), PixelFormat::Device);
  EXPECT_EQ(copy->Width(), 7);
  EXPECT_EQ(copy->Height(), 3);
}

TEST(ReduceColours, PalettisedSourceIsReadAsTrueColourAndLeftAlone) {
  Bitmap indexed(2, 1, PixelFormat::Indexed8);
  indexed.Palette() = {0x0000FF, 0xFFFF00};
  indexed.Row(0)[1] = 1;
  // Even with one bit the two palette colours come through unchanged, and the source keeps its
  // Indexed8 format; pixel 0 is read through index 0, blue.
  std::unique_ptr<Bitmap> reduced = ReduceColours(&indexed, 1);
  EXPECT_EQ(reduced->Palette()[reduced->Row(0)[0]], 0x0000FFu);
  EXPECT_EQ(reduced->Palette()[reduced->Row(0)[1]], 0xFFFF00u);
  EXPECT_EQ(indexed.Format(), PixelFormat::Indexed8);
}

TEST(FastColorLookup, FirstEntryOfACellWinsAndCellsShareAnswers) {
  // Entries 0 and 2 share a 5-5-5 cell; entry 2 can never be the answer.
  TFastColorLookup lookup({0x000000, 0xFFFFFF, 0x030303});
  EXPECT_EQ(lookup.Map(0x030303), 0);
  // Ties go to the first entry.
  TFastColorLookup tie({0x000000, 0x202020});
  // 0x10 is 16 away from both entries on every channel.
  EXPECT_EQ(tie.Map(0x101010), 0);
  // 0x0F0F0F is searched first and decides its whole cell, 0x0A0A0A included.
  TFastColorLookup shared({0x000000, 0x141414});
  // 0x0F is 15 from black but 5 from 0x14, so entry 1 wins; 0x0A on its own would tie at 10 and
  // take entry 0, yet it gets the cell's stored answer.
  EXPECT_EQ(shared.Map(0x0F0F0F), 1);
  EXPECT_EQ(shared.Map(0x0A0A0A), 1);
}

// Records the order of the colours it is asked for.
struct RecordingLookup final : TColorLookup {
  RecordingLookup() : TColorLookup(2) {}
  int32_t Map(uint32_t color) override {
    asked.push_back(color);
    return (color & 255) >= 128 ? 1 : 0;
  }
  uint32_t Color(int32_t index) const override { return index ? 0xFFFFFF : 0; }
  std::vector<uint32_t> asked;
};

TEST(FloydSteinbergEngine, SpreadsErrorInSixteenthsAlongSerpentineRows) {
  RecordingLookup lookup;
  // Width 3; Column reports the pixel the next DitherPixel treats, Step the direction of the
  // current row.
  TFloydSteinbergEngine engine(lookup, 3);
  uint8_t r, g, b;
  std::vector<int32_t> columns;
  for (uint8_t value : {100, 100, 100}) {
    columns.push_back(engine.Column());
    engine.DitherPixel(value, value, value, r, g, b);
  }
  engine.EndRow();
  EXPECT_EQ(engine.Step(), -1);
  for (int i = 0; i < 3; ++i) {
    columns.push_back(engine.Column());
    engine.DitherPixel(0, 0, 0, r, g, b);
  }
  // The second row starts where the first ended and walks back to column 0.
  EXPECT_EQ(columns, (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
  // Row 1: 100 -> black, e = 100; then 100 + (700 + 8) / 16 = 144 -> white,
  // e = -111; then 100 + (-777 + 8) / 16 = 52 -> black, e = 52.
  // Row 2, right to left: column 2 gets (5 * 52 + 1 * -111 + 8) / 16 = 9;
  // column 1 gets (3 * 52 + 5 * -111 + 1 * 100 + 7 * 9 + 8) / 16 = -14 -> 0;
  // column 0 gets (3 * -111 + 5 * 100 + 8) / 16 = 10.
  std::vector<uint32_t> grey;
  // Only the lowest byte is kept, since every colour here is an equal grey.
  for (uint32_t c : lookup.asked) grey.push_back(c & 255);
  EXPECT_EQ(grey, (std::vector<uint32_t>{100, 144, 52, 9, 0, 10}));
}

TEST(ColorQuantizer, ReducesDeepestNodeAddedLast) {
  TColorQuantizer quantizer(2, 8);
  quantizer.AddColor(255, 0, 0);
  quantizer.AddColor(254, 0, 0);
  quantizer.AddColor(0, 0, 255);
  EXPECT_EQ(quantizer.LeafCount(), 2);
  // The two reds only part at the deepest level, so that node is merged; their mean 254.5 is cut
  // to 0xFE.
  EXPECT_EQ(quantizer.Colors(), (std::vector<uint32_t>{0x0000FF, 0xFE0000}));
}

TEST(ColorQuantizer, FallsBackToTheRootWhenNoDeeperNodeIsLeft) {
  TColorQuantizer quantizer(2, 8);
  // The three primaries part at the root, so all fold into it with (255 + 0 + 0) / 3 = 85, 0x55,
  // per channel.
  quantizer.AddColor(255, 0, 0);
  quantizer.AddColor(0, 255, 0);
  quantizer.AddColor(0, 0, 255);
  EXPECT_EQ(quantizer.LeafCount(), 1);
  EXPECT_EQ(quantizer.Colors(), (std::vector<uint32_t>{0x555555}));
}

TEST(ColorQuantizer, RefusesMoreThanEightColourBits) {
  // A depth of 9 bits is refused with an assertion.
  EXPECT_THROW(TColorQuantizer(236, 9), AssertionFailure);
}

TEST(OptimisedPalette, ManyColoursFillTheMiddleWithAverages) {
  // Red and blue follow x and green follows y, giving 16384 colours, far more than the 236 free
  // entries.
  Bitmap picture(256, 64, PixelFormat::Rgb24);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 256; ++x) SetPixel(picture, x, y, PackColor(uint8_t(x), uint8_t(4 * y), uint8_t(255 - x)));
  std::vector<uint32_t> palette = OptimisedPalette(picture);
  ASSERT_EQ(palette.size(), 256u);
  std::set<uint32_t> middle(palette.begin() + 10, palette.begin() + 246);
  EXPECT_GT(middle.size(), 200u);
  // The last slot still holds the final system colour, white.
  EXPECT_EQ(palette[255], 0xFFFFFFu);
}

}  // namespace
}  // namespace zarno
