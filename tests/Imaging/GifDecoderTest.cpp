/*
 * Tests of TGif, loading GIF data built by the test GifBuilder, EncodeLzw and PackCodes. Decoded
 * colour indexes are checked per Frame, along with the screen fields, colour tables, extension
 * records, interlacing, transparency and loop count. Bitmaps are 24-bit images built from the
 * frames on request. Bad input is expected as EInvalidGraphicOperation with an exact message, and
 * a failed load keeps the images read before the failure.
 */
#include "Imaging/Gif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "support/GifBuilder.h"
#include "Imaging/ImagingErrors.h"

namespace zarno {
namespace {

using test::GifBuilder;

// The four colours of most pictures, in the packed form PixelAt returns.
const std::vector<uint32_t> kFourColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// The 24-bit colour of a bitmap pixel, packed red << 16 | green << 8 | blue.
uint32_t PixelAt(const Bitmap& bitmap, int32_t x, int32_t y) {
  // Reads three bytes per pixel stored blue, green, red, so the bitmap must be 24-bit.
  const uint8_t* p = bitmap.Row(y) + 3 * x;
  return PackColor(p[2], p[1], p[0]);
}

// The fixed seed gives the same pixels on every run; pixel 0 copies its own zero value unless a
// new colour is drawn for it.
std::vector<uint8_t> Pattern(size_t count, int colors, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> pixels(count);
  // Runs of repeated colours, so that the LZW strings get long.
  for (size_t i = 0; i < count; ++i) pixels[i] = random() % 3 == 0 ? uint8_t(random() % colors) : pixels[i ? i - 1 : 0];
  return pixels;
}

// Loads into a fresh TGif; a load error propagates to the caller.
TGif Load(const std::vector<uint8_t>& bytes) {
  TGif gif;
  gif.LoadFromBytes(bytes.data(), bytes.size());
  return gif;
}

// Gives the message of the load error, or "no error".
std::string LoadError(const std::vector<uint8_t>& bytes) {
  try {
    Load(bytes);
  } catch (const EInvalidGraphicOperation& e) {
    return e.what();
  }
  return "no error";
}

// Code sizes 2 to 8 give 4 to 256 colours; the odd 97 x 61 size keeps rows and codes out of step.
TEST(GifDecoder, RoundTripsPixelsForEveryCodeSize) {
  for (int minimumCodeSize = 2; minimumCodeSize <= 8; ++minimumCodeSize) {
    int colors = 1 << minimumCodeSize;
    std::vector<uint32_t> table(size_t(colors < 4 ? 4 : colors), 0x123456);
    std::vector<uint8_t> pixels = Pattern(97 * 61, colors, unsigned(minimumCodeSize));
    TGif gif = Load(GifBuilder(97, 61, table).AddPixels(97, 61, pixels, minimumCodeSize).AddTrailer().Bytes());
    ASSERT_EQ(gif.ImageCount(), 1);
    EXPECT_EQ(gif.Frame(0).Pixels, pixels) << "minimum code size " << minimumCodeSize;
    EXPECT_EQ(gif.Frame(0).PixelCount, 97 * 61);
  }
}

TEST(GifDecoder, ReadsLogicalScreenAndTables) {
  std::vector<uint8_t> bytes = GifBuilder(300, 200, kFourColors).AddPixels(2, 1, {3, 1}).Bytes();
  bytes[10] |= 0x08;  // sort flag
  bytes[11] = 2;      // background index
  bytes[12] = 49;     // pixel aspect
  TGif gif = Load(bytes);
  EXPECT_EQ(gif.Width(), 300);
  EXPECT_EQ(gif.Height(), 200);
  EXPECT_TRUE(gif.GlobalColorTableFlag());
  EXPECT_TRUE(gif.SortFlag());
  EXPECT_EQ(gif.ColorResolution(), 8);
  EXPECT_EQ(gif.GlobalColorTableSize(), 4);
  EXPECT_EQ(gif.BackgroundIndex(), 2);
  EXPECT_EQ(gif.PixelAspect(), 49);
  EXPECT_EQ(gif.GlobalColorTable(), 0);
  EXPECT_EQ(gif.ColorTables()[0].Colors[1], 0x00FF00);  // red + green * 256 + blue * 65536
  // Blue, 0x0000FF in GifBuilder's order, reads back as 0xFF0000 because the table keeps red in
  // the low byte; PixelAt packs red high again, so white and green come out unchanged.
  EXPECT_EQ(gif.ColorTables()[0].Colors[2], 0xFF0000);
  EXPECT_EQ(PixelAt(gif.Bitmap(0), 0, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(gif.Bitmap(0), 1, 0), 0x00FF00u);
}

// The signature is compared without regard to case.
TEST(GifDecoder, AcceptsSignatureInEitherCase) {
  for (const char* signature : {"GIF87a", "GIF89a", "gif89a", "Gif87A"}) {
    TGif gif = Load(GifBuilder(1, 1, kFourColors, signature).AddPixels(1, 1, {2}).AddTrailer().Bytes());
    EXPECT_EQ(gif.Frame(0).Pixels[0], 2) << signature;
  }
}

// The frame's own two colours win over the global four; as the second table read it gets
// ColorTable 1, the global one being 0.
TEST(GifDecoder, LocalTableOverridesGlobal) {
  GifBuilder::Image image;
  image.width = 2;
  image.localTable = {0x111111, 0x222222};
  image.lzw = test::EncodeLzw({0, 1}, 2);
  TGif gif = Load(GifBuilder(2, 1, kFourColors).AddImage(image).AddTrailer().Bytes());
  EXPECT_TRUE(gif.Frame(0).LocalColorTable);
  EXPECT_EQ(gif.Frame(0).ColorTableSize, 2);
  EXPECT_EQ(gif.Frame(0).ColorTable, 1);
  EXPECT_EQ(PixelAt(gif.Bitmap(0), 1, 0), 0x222222u);
}

// The second image has no end code and no block terminator, and the file has no trailer, yet both
// images load in full.
TEST(GifDecoder, LoadsDataEndingWithoutEndCodeOrTrailer) {
  std::vector<uint8_t> second = Pattern(40 * 30, 4, 7);
  GifBuilder::Image image;
  image.width = 40;
  image.height = 30;
  image.lzw = test::EncodeLzw(second, 2, {.endCode = false});
  image.terminator = false;
  TGif gif = Load(GifBuilder(40, 30, kFourColors).AddPixels(1, 1, {1}).AddImage(image).Bytes());
  ASSERT_EQ(gif.ImageCount(), 2);
  EXPECT_EQ(gif.Frame(1).Pixels, second);
}

// A record cut short after an image ends the load and keeps that image; before any image it is an
// error.
TEST(GifDecoder, CommentCutShortAfterFirstImageEndsTheLoad) {
  std::vector<uint8_t> cut = {0x21, 0xFE, 10, 'a', 'b'};
  TGif gif = Load(GifBuilder(1, 1, kFourColors).AddPixels(1, 1, {3}).AddRaw(cut).Bytes());
  EXPECT_EQ(gif.ImageCount(), 1);
  EXPECT_EQ(gif.Frame(0).Pixels[0], 3);
  EXPECT_EQ(LoadError(GifBuilder(1, 1, kFourColors).AddRaw(cut).Bytes()), "TGif: Unexpected end of file");
}

TEST(GifDecoder, InterlacedRowsComeInFourPasses) {
  // Each row's value is its position in the file.
  std::vector<uint8_t> stored = {0, 1, 2, 3, 4, 5, 6, 7, 8};  // one pixel per row, in file order
  std::vector<uint32_t> table(16, 0);
  TGif gif = Load(GifBuilder(1, 9, table).AddPixels(1, 9, stored, 4, true).AddTrailer().Bytes());
  // Pass 1 fills rows 0 and 8, pass 2 row 4, pass 3 rows 2 and 6, pass 4 rows 1, 3, 5, 7.
  std::vector<uint8_t> rows = {0, 5, 3, 6, 2, 7, 4, 8, 1};
  EXPECT_EQ(gif.Frame(0).Pixels, rows);
  EXPECT_TRUE(gif.Frame(0).Interlaced);
}

// With 256 colours and 60000 pixels the encoder never clears, so once the table reaches 4096
// entries the decoder must keep reading 12-bit codes without adding any. The assert checks that
// more than 4096 codes were written.
TEST(GifDecoder, ContinuesWithTwelveBitCodesWhenTableIsFullWithoutClear) {
  std::vector<uint8_t> pixels = Pattern(300 * 200, 256, 11);
  std::vector<uint32_t> table(256, 0);
  GifBuilder::Image image;
  image.width = 300;
  image.height = 200;
  image.minimumCodeSize = 8;
  image.lzw = test::EncodeLzw(pixels, 8, {.clearWhenFull = false});
  ASSERT_GT(image.lzw.size() * 8 / 12, 4096u) << "the table must fill";
  TGif gif = Load(GifBuilder(300, 200, table).AddImage(image).AddTrailer().Bytes());
  EXPECT_EQ(gif.Frame(0).Pixels, pixels);
}

// Trace: clear, then 1 gives pixel 1; 6 is the first free code, so it stands for the previous
// string plus its own first pixel, 1 1; two clears restart the table, 2 gives pixel 2, then end.
// The result is 1, 1, 1, 2.
TEST(GifDecoder, HandlesCodeEqualToFirstFreeAndClearsInTheMiddle) {
  // 2-bit pixels: clear 4, end 5, first free 6; codes are 3 bits wide.
  std::vector<uint8_t> lzw = test::PackCodes({{4, 3}, {1, 3}, {6, 3}, {4, 3}, {4, 3}, {2, 3}, {5, 3}});
  GifBuilder::Image image;
  image.width = 4;
  image.lzw = lzw;
  TGif gif = Load(GifBuilder(4, 1, kFourColors).AddImage(image).AddTrailer().Bytes());
  EXPECT_EQ(gif.Frame(0).Pixels, (std::vector<uint8_t>{1, 1, 1, 2}));
}

// Data that covers only part of the area leaves the rest as index 0.
TEST(GifDecoder, KeepsUnwrittenPixelsZeroAndDropsExcessData) {
  std::vector<uint32_t> table(4, 0);
  GifBuilder::Image shortImage;
  shortImage.width = 3;
  shortImage.height = 2;
  shortImage.lzw = test::EncodeLzw({1, 2}, 2);
  TGif gif = Load(GifBuilder(3, 2, table).AddImage(shortImage).AddTrailer().Bytes());
  EXPECT_EQ(gif.Frame(0).Pixels, (std::vector<uint8_t>{1, 2, 0, 0, 0, 0}));

  // Data that stops after long strings leaves the rest of the image 0.
  GifBuilder::Image runImage;
  runImage.width = 60;
  runImage.lzw = test::EncodeLzw(std::vector<uint8_t>(20, 1), 2);
  gif = Load(GifBuilder(60, 1, table).AddImage(runImage).AddTrailer().Bytes());
  std::vector<uint8_t> expected(60, 0);
  std::fill(expected.begin(), expected.begin() + 20, 1);
  EXPECT_EQ(gif.Frame(0).Pixels, expected);

  // Pixels beyond the area are dropped whether or not rows are interlaced.
  for (bool interlaced : {false, true}) {
    GifBuilder::Image longImage;
    longImage.width = 1;
    longImage.height = 2;
    longImage.interlaced = interlaced;
    longImage.lzw = test::EncodeLzw({1, 2, 3, 3, 3}, 2);
    gif = Load(GifBuilder(1, 2, table).AddImage(longImage).AddTrailer().Bytes());
    EXPECT_EQ(gif.Frame(0).Pixels, (std::vector<uint8_t>{1, 2})) << "interlaced " << interlaced;
  }
}

// The frame keeps its place and size even though it lies wholly outside the 2 x 2 screen; its
// bitmap has the frame's size, not the screen's.
TEST(GifDecoder, DecodesImagesLargerThanOrOutsideTheScreen) {
  GifBuilder::Image image;
  image.left = 50;
  image.top = 60;
  image.width = 5;
  image.height = 4;
  image.lzw = test::EncodeLzw(std::vector<uint8_t>(20, 3), 2);
  TGif gif = Load(GifBuilder(2, 2, kFourColors).AddImage(image).AddTrailer().Bytes());
  EXPECT_EQ(gif.Frame(0).Left, 50);
  EXPECT_EQ(gif.Frame(0).Top, 60);
  EXPECT_EQ(gif.Bitmap(0).Width(), 5);
  EXPECT_EQ(gif.Bitmap(0).Height(), 4);
  EXPECT_EQ(PixelAt(gif.Bitmap(0), 4, 3), 0xFFFFFFu);
}

// The graphic control block applies only to the image that follows it: in frame 0 the pixels with
// index 1 become kGifTransparentKey and the bitmap is marked, while frame 1 shares the table but
// stays opaque.
TEST(GifDecoder, TransparentFrameUsesKeyColourAndMark) {
  TGif gif = Load(GifBuilder(2, 1, kFourColors)
                      .AddGraphicControl(true, 1, 25)
                      .AddPixels(2, 1, {0, 1})
                      .AddPixels(2, 1, {1, 1})
                      .AddTrailer()
                      .Bytes());
  EXPECT_EQ(gif.TransparentIndex(0), 1);
  EXPECT_EQ(gif.TransparentIndex(1), -1);
  const Bitmap& keyed = gif.Bitmap(0);
  EXPECT_EQ(PixelAt(keyed, 0, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(keyed, 1, 0), kGifTransparentKey);
  EXPECT_EQ(kGifTransparentKey, PackColor(37, 7, 23));
  EXPECT_TRUE(keyed.Transparent);
  EXPECT_EQ(keyed.TransparentColor, kGifTransparentKey);
  // The second frame shares the global table but is not transparent.
  EXPECT_EQ(PixelAt(gif.Bitmap(1), 0, 0), 0x00FF00u);
  EXPECT_FALSE(gif.Bitmap(1).Transparent);

  const auto& control = std::get<GifGraphicControl>(gif.Frame(0).Extensions.at(0).Data);
  EXPECT_EQ(control.Delay, 25);
  EXPECT_TRUE(control.TransparentFlag);
}

// An index outside the four-entry table is still reported, but no pixel is keyed.
TEST(GifDecoder, TransparentIndexOutsideTableIsNoKey) {
  TGif gif = Load(GifBuilder(1, 1, kFourColors).AddGraphicControl(true, 200).AddPixels(1, 1, {2}).Bytes());
  EXPECT_EQ(gif.TransparentIndex(0), 200);
  EXPECT_FALSE(gif.Bitmap(0).Transparent);
  EXPECT_EQ(PixelAt(gif.Bitmap(0), 0, 0), 0x0000FFu);
}

// Asking for one bitmap builds those of every frame, frame 0 included. The inner catch checks the
// out-of-range message and rethrows, so EXPECT_THROW still sees the exception.
TEST(GifDecoder, FirstBitmapRequestMakesAllAndIndexIsChecked) {
  TGif gif = Load(GifBuilder(1, 1, kFourColors).AddPixels(1, 1, {0}).AddPixels(1, 1, {1}).AddTrailer().Bytes());
  ASSERT_EQ(gif.ImageCount(), 2);
  EXPECT_EQ(gif.Frame(0).Bitmap, nullptr);
  gif.Bitmap(1);
  EXPECT_NE(gif.Frame(0).Bitmap, nullptr);
  EXPECT_EQ(gif.Frame(1).Index, 1);
  for (int32_t bad : {-1, 2}) {
    EXPECT_THROW(
        {
          try {
            gif.Bitmap(bad);
          } catch (const EInvalidGraphicOperation& e) {
            EXPECT_STREQ(e.what(), "TGif: Value Out Of Range");
            throw;
          }
        },
        EInvalidGraphicOperation);
    EXPECT_THROW(gif.TransparentIndex(bad), EInvalidGraphicOperation);
  }
}

// Without a loop block LoopCount is -1.
TEST(GifDecoder, LoopCountComesFromNetscapeBlock) {
  EXPECT_EQ(Load(GifBuilder(1, 1, kFourColors).AddLoop(5).AddPixels(1, 1, {0}).AddTrailer().Bytes()).LoopCount(), 5);
  EXPECT_EQ(Load(GifBuilder(1, 1, kFourColors).AddPixels(1, 1, {0}).AddTrailer().Bytes()).LoopCount(), -1);
}

// Extension records go to the next image: the comment to frame 0, the plain text and the loop
// block to frame 1. The comment after the last image belongs to no frame.
TEST(GifDecoder, KeepsExtensionRecordsWithTheFollowingImage) {
  std::vector<uint8_t> plainText = {0x21, 0x01, 12, 1, 0, 2, 0, 3, 0, 4, 0, 8, 16, 1, 2, 2, 'h', 'i', 0};
  TGif gif = Load(GifBuilder(1, 1, kFourColors)
                      .AddComment("first")
                      .AddPixels(1, 1, {0})
                      .AddRaw(plainText)
                      .AddLoop(0)
                      .AddPixels(1, 1, {0})
                      .AddComment("after the last image")
                      .AddTrailer()
                      .Bytes());
  ASSERT_EQ(gif.Frame(0).Extensions.size(), 1u);
  const auto& comment = std::get<GifComment>(gif.Frame(0).Extensions[0].Data);
  ASSERT_EQ(comment.Blocks.size(), 1u);
  EXPECT_EQ(comment.Blocks[0].Length, 5);
  EXPECT_EQ(std::memcmp(comment.Blocks[0].Data.data(), "first", 5), 0);
  ASSERT_EQ(gif.Frame(1).Extensions.size(), 2u);
  const auto& text = std::get<GifPlainText>(gif.Frame(1).Extensions[0].Data);
  EXPECT_EQ(text.GridHeight, 4);
  EXPECT_EQ(text.CellHeight, 16);
  EXPECT_EQ(text.Blocks.at(0).Length, 2);
  EXPECT_EQ(gif.Frame(1).Extensions[1].Label, 0xFF);
  EXPECT_EQ(gif.LoopCount(), 0);
}

// A minimal in-memory Stream whose Write stores nothing. The second load resets the images, the
// loop count and the colour tables, and it reads from the start although the position was left at
// 5.
TEST(GifDecoder, NewLoadDiscardsThePreviousPicture) {
  struct VectorStream : Stream {
    std::vector<uint8_t> bytes;
    int64_t at = 0;
    size_t Read(void* buffer, size_t n) override {
      n = std::min(n, bytes.size() - size_t(at));
      std::memcpy(buffer, bytes.data() + at, n);
      at += int64_t(n);
      return n;
    }
    size_t Write(const void*, size_t) override { return 0; }
    void Seek(int64_t position) override { at = position; }
    int64_t Position() const override { return at; }
    int64_t Size() const override { return int64_t(bytes.size()); }
  };
  TGif gif;
  VectorStream stream;
  stream.bytes = GifBuilder(1, 1, kFourColors).AddLoop(2).AddPixels(1, 1, {0}).AddPixels(1, 1, {0}).Bytes();
  gif.LoadFromStream(stream);
  EXPECT_EQ(gif.ImageCount(), 2);
  stream.bytes = GifBuilder(1, 1, kFourColors).AddPixels(1, 1, {1}).Bytes();
  stream.at = 5;  // read from the start whatever the position
  gif.LoadFromStream(stream);
  EXPECT_EQ(gif.ImageCount(), 1);
  EXPECT_EQ(gif.LoopCount(), -1);
  EXPECT_EQ(gif.ColorTables().size(), 1u);
}

// One refused file: its label, its bytes and the exact message expected.
struct BadGif {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* error;
};

// A 4 x 4 picture with extra bytes placed before the image.
std::vector<uint8_t> WithImage(std::vector<uint8_t> extra, const GifBuilder::Image& image) {
  return GifBuilder(4, 4, kFourColors).AddRaw(extra).AddImage(image).AddTrailer().Bytes();
}

// An image whose data is given as explicit pairs of code and code width.
GifBuilder::Image CodesImage(std::vector<std::pair<uint32_t, int>> codes, int minimumCodeSize = 2) {
  GifBuilder::Image image;
  image.minimumCodeSize = minimumCodeSize;
  image.lzw = test::PackCodes(codes);
  return image;
}

// plain is clear, 1, end in 3-bit codes. noTable has no colour table at all, cutTable loses its
// last two bytes, and cutData loses its last three, so a length byte promises more than remains.
std::vector<BadGif> BadGifs() {
  GifBuilder::Image plain = CodesImage({{4, 3}, {1, 3}, {5, 3}});
  GifBuilder::Image empty = plain;
  empty.width = 0;
  GifBuilder::Image huge = plain;
  huge.width = huge.height = 65535;
  std::vector<uint8_t> noTable = GifBuilder(1, 1, {}).AddImage(plain).Bytes();
  std::vector<uint8_t> cutTable = GifBuilder(1, 1, kFourColors).Bytes();
  cutTable.resize(cutTable.size() - 2);
  std::vector<uint8_t> cutData = WithImage({}, plain);
  cutData.resize(cutData.size() - 3);  // length byte promises more than is left
  return {
      {"signature", {'G', 'I', 'F', '9', '0', 'a', 1, 0, 1, 0, 0, 0, 0}, "TGif: Invalid GIF Signature Code"},
      {"too short for a signature", {'G', 'I', 'F'}, "TGif: Invalid GIF Signature Code"},
      {"colour table cut short", cutTable, "TGif: Unexpected end of file"},
      {"no colour table", noTable, "TGif: No Local or Global Color Table for Image"},
      {"unknown block", WithImage({0x99}, plain), "TGif: Unknown Graphics Operation Code"},
      {"graphic control size", WithImage({0x21, 0xF9, 5, 0, 0, 0, 0, 0, 0}, plain),
       "TGif: Invalid Extension Block Size"},
      {"graphic control end", WithImage({0x21, 0xF9, 4, 0, 0, 0, 0, 7}, plain),
       "TGif: Invalid Extension Block Terminator"},
      {"plain text size", WithImage({0x21, 0x01, 11}, plain), "TGif: Invalid Extension Block Size"},
      {"application size", WithImage({0x21, 0xFF, 10}, plain), "TGif: Invalid Extension Block Size"},
      {"unknown extension", WithImage({0x21, 0xFA, 0}, plain), "TGif: unknown extension: 00FA"},
      {"no image", GifBuilder(1, 1, kFourColors).AddComment("x").AddTrailer().Bytes(), "TGif: No Image Description"},
      {"image data cut short", cutData, "TGif: Unexpected end of file"},
      {"code size above 12", WithImage({}, CodesImage({{0, 13}}, 12)), "TGif: Invalid LZW Code Size"},
      {"end code after clear", WithImage({}, CodesImage({{4, 3}, {5, 3}})), "TGif: Invalid LZW Data Format"},
      {"code past the table", WithImage({}, CodesImage({{4, 3}, {1, 3}, {7, 3}})), "TGif: Invalid LZW Data Format"},
      {"zero width", WithImage({}, empty), "TGif: image has no pixels"},
      {"pixel buffer too large", WithImage({}, huge), "TGif: image too large"},
  };
}

// Each bad file must fail with exactly its expected message.
TEST(GifDecoder, RefusesBadFilesWithClearErrors) {
  for (const BadGif& bad : BadGifs()) EXPECT_EQ(LoadError(bad.bytes), bad.error) << bad.name;
}

// The unknown block after the first image throws, but that image stays loaded, and its index 2
// still maps to blue.
TEST(GifDecoder, FailedLoadKeepsWhatWasRead) {
  TGif gif;
  std::vector<uint8_t> bytes = GifBuilder(1, 1, kFourColors).AddPixels(1, 1, {2}).AddRaw({0x99}).Bytes();
  EXPECT_THROW(gif.LoadFromBytes(bytes.data(), bytes.size()), EInvalidGraphicOperation);
  ASSERT_EQ(gif.ImageCount(), 1);
  EXPECT_EQ(PixelAt(gif.Bitmap(0), 0, 0), 0x0000FFu);
}

}  // namespace
}  // namespace zarno
