// Decoding agrees pixel for pixel with ImageMagick on GIFs that it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "Imaging/Gif.h"

namespace zarno {
namespace {

namespace fs = std::filesystem;

// Looks for the convert program only at two fixed paths; Windows builds always report false, so
// every test in this file skips there.
bool HaveConvert() {
#ifdef _WIN32
  return false;  // under Wine there is no ImageMagick to start
#else
  return fs::exists("/usr/bin/convert") || fs::exists("/usr/local/bin/convert");
#endif
}

// Reads the whole file as bytes; if the file cannot be opened the stream yields nothing, the
// vector comes back empty, and the size check in CompareFrame then fails.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ImageMagickGif : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping happens before dir_ is set, so TearDown sees an empty path and deletes nothing.
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    // A random number in the folder name keeps runs that happen at the same time from sharing
    // files.
    dir_ = fs::temp_directory_path() / ("zarno-imaging-" + std::to_string(std::random_device()()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs convert with the arguments, in the test's folder.
  void Convert(const std::string& arguments) {
    // Changing into the folder lets every file be named relatively; arguments reach the shell as
    // given, so callers single-quote names and brackets themselves, and stderr is merged into the
    // output.
    std::string command = "cd '" + dir_.string() + "' && convert " + arguments + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Loads name with TGif and compares every frame with ImageMagick's pixels.
  TGif LoadAndCompare(const std::string& name) {
    std::vector<uint8_t> bytes = ReadAll(dir_ / name);
    TGif gif;
    gif.LoadFromBytes(bytes.data(), bytes.size());
    for (int32_t i = 0; i < gif.ImageCount(); ++i) CompareFrame(gif, name, i);
    return gif;
  }

  void CompareFrame(TGif& gif, const std::string& name, int32_t index) {
    std::string raw = name + "-" + std::to_string(index) + ".rgba";
    // The "[index]" suffix picks one frame, and rgba: writes a headerless file of four bytes per
    // pixel, red, green, blue, alpha, row by row.
    Convert("'" + name + "[" + std::to_string(index) + "]' rgba:" + raw);
    std::vector<uint8_t> expected = ReadAll(dir_ / raw);
    const Bitmap& bitmap = gif.Bitmap(index);
    // A 173x91 frame needs exactly 173 * 91 * 4 = 62972 bytes.
    ASSERT_EQ(expected.size(), size_t(bitmap.Width()) * size_t(bitmap.Height()) * 4) << name << " frame " << index;
    int mismatches = 0;
    bool transparentPixels = false;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      for (int32_t x = 0; x < bitmap.Width(); ++x) {
        const uint8_t* theirs = expected.data() + (size_t(y) * size_t(bitmap.Width()) + size_t(x)) * 4;
        // The decoded bitmap holds three bytes per pixel with blue first, so ours[2] is red.
        const uint8_t* ours = bitmap.Row(y) + 3 * x;
        uint32_t color = PackColor(ours[2], ours[1], ours[0]);
        // A pixel ImageMagick reports as fully transparent must hold kGifTransparentKey; any other
        // alpha is compared by colour alone.
        uint32_t want = theirs[3] == 0 ? kGifTransparentKey : PackColor(theirs[0], theirs[1], theirs[2]);
        // Only the first three mismatches of a frame are reported, but all are counted for the
        // final check.
        if (color != want && ++mismatches <= 3) {
          ADD_FAILURE() << name << " frame " << index << " pixel " << x << "," << y << ": " << std::hex << color
                        << " instead of " << want;
        }
        if (theirs[3] == 0) transparentPixels = true;
      }
    }
    // The flag is only required when a transparent pixel was seen; a frame without one may carry
    // it either way.
    if (transparentPixels) {
      EXPECT_TRUE(bitmap.Transparent) << name << " frame " << index;
    }
    EXPECT_EQ(mismatches, 0) << name << " frame " << index;
  }

  fs::path dir_;
};

TEST_F(ImageMagickGif, AgreesFromTwoTo256Colours) {
  // Each count also seeds the plasma, so every file differs but is the same from run to run.
  for (int colors : {2, 3, 4, 16, 50, 129, 256}) {
    std::string name = "plasma" + std::to_string(colors) + ".gif";
    Convert("-size 173x91 -seed " + std::to_string(colors) + " plasma:fractal -colors " + std::to_string(colors) +
            " " + name);
    TGif gif = LoadAndCompare(name);
    // The table must hold at least one entry fewer than asked, with 2 as the floor: 2 and 3
    // colours need 2 entries, 256 needs 255.
    EXPECT_GE(gif.Frame(0).ColorTableSize, colors > 2 ? colors - 1 : 2) << name;
  }
}

TEST_F(ImageMagickGif, AgreesOnLargeInterlacedPicture) {
  Convert("-size 640x480 -seed 5 plasma:fractal -colors 256 -interlace GIF big.gif");
  TGif gif = LoadAndCompare("big.gif");
  EXPECT_TRUE(gif.Frame(0).Interlaced);
}

TEST_F(ImageMagickGif, AgreesOnTransparentPicture) {
  // xc:none starts from a fully transparent canvas, so everything outside the circle and the
  // square stays transparent.
  Convert(
      "-size 40x30 xc:none -fill red -draw 'circle 20,15 20,5' -fill blue -draw 'rectangle 0,0 8,8' transparent.gif");
  TGif gif = LoadAndCompare("transparent.gif");
  EXPECT_GE(gif.TransparentIndex(0), 0);
}

TEST_F(ImageMagickGif, AgreesOnAnimationWithLocalTables) {
  // Four frames: a red canvas, a 50-colour 17x9 plasma placed at offset 5,4, an 8-colour gradient
  // and a navy circle on a transparent canvas; the parentheses keep each frame's settings apart.
  Convert("-delay 10 -loop 3 -size 30x20 xc:red '(' -size 17x9 -seed 4 plasma:fractal -colors 50 -repage +5+4 ')' "
          "'(' -size 30x20 gradient:yellow-green -colors 8 ')' '(' -size 25x15 xc:none -fill navy "
          "-draw 'circle 12,7 12,2' ')' animated.gif");
  TGif gif = LoadAndCompare("animated.gif");
  ASSERT_EQ(gif.ImageCount(), 4);
  // ImageMagick versions differ in what they store for -loop 3; compare with the file.
  std::vector<uint8_t> bytes = ReadAll(dir_ / "animated.gif");
  std::string text(bytes.begin(), bytes.end());
  // After this 11-byte identifier come the sub-block length and the sub-block number, so the
  // 16-bit little-endian count sits at offsets 13 and 14.
  size_t netscape = text.find("NETSCAPE2.0");
  ASSERT_NE(netscape, std::string::npos);
  EXPECT_EQ(gif.LoopCount(), bytes[netscape + 13] | bytes[netscape + 14] << 8);
  // The 50-colour plasma frame carries its own table and keeps the +5 offset from -repage.
  EXPECT_TRUE(gif.Frame(1).LocalColorTable);
  EXPECT_EQ(gif.Frame(1).Left, 5);
  EXPECT_GE(gif.TransparentIndex(3), 0);
}

TEST_F(ImageMagickGif, AgreesOnAnimationSharingTheGlobalTable) {
  // -remap then forces this 64-colour palette on every frame, so all frames fit one global table.
  Convert("-size 16x16 -seed 9 plasma:fractal -colors 64 palette.gif");
  Convert("-delay 10 -size 30x20 xc:red '(' -size 17x9 -seed 4 plasma:fractal ')' "
          "'(' -size 30x20 gradient:yellow-green ')' -remap palette.gif shared.gif");
  TGif gif = LoadAndCompare("shared.gif");
  ASSERT_EQ(gif.ImageCount(), 3);
  EXPECT_EQ(gif.LoopCount(), 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(gif.Frame(i).LocalColorTable) << i;
}

}  // namespace
}  // namespace zarno
