#include "InstallSplash/SplashForm.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zarno {
namespace {

void PumpFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(10);
  }
}

class SplashFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "windows need a display";
  }
};

TEST_F(SplashFormTest, ShowsThePictureBorderlessCentredAndOnTop) {
  TSplashForm splash;
  ASSERT_TRUE(splash.Exists());
  splash.Show(Bitmap(400, 300, PixelFormat::Rgb24));
  RECT client, window;
  GetClientRect(splash.Handle(), &client);
  GetWindowRect(splash.Handle(), &window);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_TRUE(IsWindowVisible(splash.Handle()));
  EXPECT_TRUE(GetWindowLongA(splash.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongA(splash.Handle(), GWL_STYLE) & WS_CAPTION);
  EXPECT_NEAR((window.left + window.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((window.top + window.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  SendMessageA(splash.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(splash.Exists());
}

TEST_F(SplashFormTest, ClosesWhenItsTimerFiresWhetherShownOrNot) {
  TSplashForm hidden(100), shown(300);
  shown.Show(Bitmap(20, 20, PixelFormat::Rgb24));
  PumpFor(200);
  EXPECT_FALSE(hidden.Exists());
  EXPECT_TRUE(shown.Exists());
  PumpFor(400);
  EXPECT_FALSE(shown.Exists());
  shown.Show(Bitmap(20, 20, PixelFormat::Rgb24));  // too late: nothing to show
}

}  // namespace
}  // namespace zarno
