/*
 * Drives the splash window on a live display. It checks the window's size, placement, styles and
 * screen pixels after Show, and that a click or the timer closes it. It also covers the GIF canvas
 * with transparent pixels, palette selection while painting, and the hand-cursor fallback. PumpFor
 * dispatches messages for a while so painting and timers run, and PixelsOf packs a picture's
 * pixels in the same form that test::ClientPixels reads from the screen.
 */
#include "InstallSplash/SplashForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Imaging/LiteDith.h"
#include "InstallSplash/SplashPicture.h"
#include "Win32/Cursors.h"
#include "support/GifBuilder.h"
#include "support/ScreenPixels.h"

namespace zarno {
namespace {

// Painting and the form's timer happen only while messages are dispatched, so this empties the
// queue in 10 ms steps until the time has passed.
void PumpFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(10);
  }
}

std::vector<uint32_t> PixelsOf(const Bitmap& picture) {
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const uint8_t* p = picture.Row(y) + 3 * x;
      // Rgb24 rows store blue, green, red, so p[2] is red.
      pixels.push_back(PackColor(p[2], p[1], p[0]));
    }
  return pixels;
}

// A picture of many colours: every pixel differs from its neighbours.
Bitmap Gradient(int32_t width, int32_t height) {
  Bitmap picture(width, height, PixelFormat::Rgb24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = picture.Row(y) + 3 * x;
      p[0] = uint8_t(x * 255 / width);
      p[1] = uint8_t(y * 255 / height);
      // (x + y) * 7 wraps modulo 256 through the uint8_t cast.
      p[2] = uint8_t((x + y) * 7);
    }
  return picture;
}

class SplashFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a display, or below 16 bits per pixel, the screen comparisons could not hold, so the
    // tests are skipped.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "windows need a display";
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (depth < 16) GTEST_SKIP() << "pictures are shown as decoded from 16 bits per pixel";
  }
};

TEST_F(SplashFormTest, ShowsThePictureBorderlessCentredAndOnTop) {
  TSplashForm splash;
  ASSERT_TRUE(splash.Exists());
  const Bitmap picture = Gradient(400, 300);
  splash.Show(picture);
  PumpFor(200);
  RECT client, window;
  GetClientRect(splash.Handle(), &client);
  GetWindowRect(splash.Handle(), &window);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_TRUE(IsWindowVisible(splash.Handle()));
  EXPECT_TRUE(GetWindowLongA(splash.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongA(splash.Handle(), GWL_STYLE) & WS_CAPTION);
  // Centres are compared within one pixel, which allows for rounding of odd sizes.
  EXPECT_NEAR((window.left + window.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((window.top + window.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_TRUE(test::ClientPixels(splash.Handle()) == PixelsOf(picture)) << "the screen does not show the picture";

  // A click closes the splash.
  SendMessageA(splash.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(splash.Exists());
}

// The splash step's picture: the logical screen, the first image at its
// offset, its transparent pixels in the window's background.
TEST_F(SplashFormTest, ShowsTheLogicalScreenWithTheBackgroundWhereTheImageIsTransparent) {
  test::GifBuilder gif(8, 6, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  // On this 8 by 6 screen, index 3 (white) is marked transparent.
  gif.AddGraphicControl(true, 3);
  test::GifBuilder::Image image;
  image.left = 2;
  image.top = 1;
  image.width = 4;
  image.height = 2;
  // The 4 by 2 image at (2,1) decodes rows 0,1,2,3 and 3,2,1,0. This gives R G B and a transparent
  // pixel on row 1 at x 2 to 5, then a transparent pixel and B G R on row 2, as in the expected
  // grid.
  image.lzw = test::EncodeLzw({0, 1, 2, 3, 3, 2, 1, 0}, 2);
  gif.AddImage(image).AddTrailer();
  TGif decoder;
  decoder.LoadFromBytes(gif.Bytes().data(), gif.Bytes().size());

  TSplashForm splash;
  splash.Show(SplashCanvas(decoder, TSplashForm::BackgroundColour()));
  PumpFor(200);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The window's background is expected to be the system button-face colour.
  const uint32_t F = PackColor(GetRValue(face), GetGValue(face), GetBValue(face));
  const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
  EXPECT_EQ(test::ClientPixels(splash.Handle()), (std::vector<uint32_t>{
                                                 F, F, F, F, F, F, F, F,  //
                                                 F, F, R, G, B, F, F, F,  //
                                                 F, F, F, B, G, R, F, F,  //
                                                 F, F, F, F, F, F, F, F,  //
                                                 F, F, F, F, F, F, F, F,  //
                                                 F, F, F, F, F, F, F, F,
                                             }));
}

TEST_F(SplashFormTest, ClosesWhenItsTimerFiresWhetherShownOrNot) {
  // The hidden form, with a 100 ms timer, is gone by 200 ms while the shown one, with 300 ms,
  // remains; by 600 ms both are gone.
  TSplashForm hidden(100), shown(300);
  shown.Show(Bitmap(20, 20, PixelFormat::Rgb24));
  PumpFor(200);
  EXPECT_FALSE(hidden.Exists());
  EXPECT_TRUE(shown.Exists());
  PumpFor(400);
  EXPECT_FALSE(shown.Exists());
  shown.Show(Bitmap(20, 20, PixelFormat::Rgb24));  // too late: nothing to show
}

// The kinds of the drawing records of one paint, as an enhanced metafile
// takes them down.
int CALLBACK CollectType(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM types) {
  // Returning 1 keeps the enumeration going through every record.
  reinterpret_cast<std::vector<DWORD>*>(types)->push_back(record->iType);
  return 1;
}

std::vector<DWORD> RecordPaint(HWND hwnd) {
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  // WM_PRINTCLIENT makes the window paint into the metafile, so each drawing call is recorded.
  SendMessageA(hwnd, WM_PRINTCLIENT, WPARAM(recorder), PRF_CLIENT);
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  std::vector<DWORD> types;
  EnumEnhMetaFile(nullptr, metafile, CollectType, &types, nullptr);
  DeleteEnhMetaFile(metafile);
  return types;
}

size_t Position(const std::vector<DWORD>& types, DWORD type) {
  // Returns types.size() when the type is absent, so comparing against the size means "not
  // recorded".
  return size_t(std::find(types.begin(), types.end(), type) - types.begin());
}

// A picture reduced for a palette display is drawn with its own palette
// selected; a true-colour one without any. (Wine's metafiles record neither
// the palette's colours nor its realisation.)
TEST(SplashPaletteTest, AReducedPictureIsDrawnWithItsPaletteSelected) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "windows need a display";
  const Bitmap source = Gradient(64, 48);
  const std::unique_ptr<Bitmap> reduced = ReduceColours(&source, 8);
  TSplashForm splash;
  splash.Show(*reduced);
  const std::vector<DWORD> paint = RecordPaint(splash.Handle());
  // The palette must be created and selected before the bits are drawn; a true-colour picture is
  // drawn without selecting any.
  const size_t draw = Position(paint, EMR_SETDIBITSTODEVICE);
  ASSERT_LT(draw, paint.size());
  EXPECT_LT(Position(paint, EMR_CREATEPALETTE), draw);
  EXPECT_LT(Position(paint, EMR_SELECTPALETTE), draw);

  splash.Show(source);
  const std::vector<DWORD> trueColour = RecordPaint(splash.Handle());
  EXPECT_LT(Position(trueColour, EMR_SETDIBITSTODEVICE), trueColour.size());
  EXPECT_EQ(Position(trueColour, EMR_SELECTPALETTE), trueColour.size());
}

// Windows 95 and NT 4 have no hand cursor: the program's own stands in.
TEST(HandCursorTest, OursStandsInWhereTheSystemHasNone) {
  // Given no system cursor, the program's own is returned: a cursor rather than an icon, with its
  // hotspot at (6,0).
  HCURSOR ours = win32::HandCursorOr(nullptr);
  ASSERT_NE(ours, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(ours, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 6u);  // the fingertip
  EXPECT_EQ(info.yHotspot, 0u);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);

  HCURSOR system = LoadCursor(nullptr, IDC_ARROW);
  // When a system cursor exists, it is returned unchanged.
  EXPECT_EQ(win32::HandCursorOr(system), system);
  EXPECT_NE(win32::HandCursor(), nullptr);
}

}  // namespace
}  // namespace zarno
