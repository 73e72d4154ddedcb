#include "InstallSplash/SplashPicture.h"

#include <gtest/gtest.h>

#include "System/HostServices.h"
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
    pak = std::make_unique<TPak>(services, (folder / "setup.pak").string());
  }
  test::TempFolder folder;
  HostServices services;
  std::unique_ptr<TPak> pak;
};

TEST_F(SplashPictureTest, DecodesTheEditionsPictureAndReducesItForFewColours) {
  EXPECT_EQ(SplashEntryName(' '), "SPLASH .GIF");
  const int32_t index = pak->FindEntry(SplashEntryName(' '));
  ASSERT_EQ(index, 1);

  auto full = SplashPicture(*pak, index, 32);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->Width(), 1);
  EXPECT_EQ(full->Format(), PixelFormat::Rgb24);
  EXPECT_EQ(std::vector<uint8_t>(full->Row(0), full->Row(0) + 3), (std::vector<uint8_t>{0, 0, 0xFF}));

  for (int32_t depth : {4, 8}) {
    auto reduced = SplashPicture(*pak, index, depth);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->Format(), PixelFormat::Indexed8) << depth;
    EXPECT_EQ(reduced->Palette().at(reduced->Row(0)[0]), PackColor(0xFF, 0, 0)) << depth;
  }
}

TEST_F(SplashPictureTest, AnEmptyEntryShowsNothingAndADamagedOneRaises) {
  EXPECT_EQ(SplashPicture(*pak, pak->FindEntry("SPLASHE.GIF"), 32), nullptr);
  EXPECT_ANY_THROW(SplashPicture(*pak, pak->FindEntry("SPLASHX.GIF"), 32));
}

}  // namespace
}  // namespace zarno
