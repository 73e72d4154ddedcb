// The splash above the wizard, clicked with the real mouse: the click that
// closes the splash does nothing else, and the logo opens the web site only
// for a press and a release both on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "InstallSplash/SplashForm.h"
#include "ShownWizard.h"

namespace zarno::test {
namespace {

void MouseTo(POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void LeftButton(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
}

class SplashClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (set DISPLAY to an X server)";
    wizard.Create();
    wizard.Show();
  }

  // The centre of the logo on screen.
  POINT LogoCentre() const {
    const RECT logo = wizard.window.Wrapper(*wizard.window.Form().WebLogo).Rect();
    POINT centre{(logo.left + logo.right) / 2, (logo.top + logo.bottom) / 2};
    ClientToScreen(wizard.window.Handle(), &centre);
    return centre;
  }

  // Presses at one point and releases at another, as a user's hand does.
  void Click(POINT press, POINT release) {
    MouseTo(press);
    wizard.Pump(100);
    LeftButton(true);
    wizard.Pump(150);
    MouseTo(release);
    wizard.Pump(100);
    LeftButton(false);
    wizard.Pump(200);
  }

  ShownWizard wizard;
  const std::vector<StartedProgram>& opened = wizard.services.openedDocuments;
};

TEST_F(SplashClickTest, TheClickThatClosesTheSplashDoesNothingElse) {
  TSplashForm splash;
  splash.Show(Bitmap(200, 150, PixelFormat::Rgb24));
  const POINT logo = LogoCentre();
  SetWindowPos(splash.Handle(), HWND_TOPMOST, logo.x - 100, logo.y - 75, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  wizard.Pump(200);
  ASSERT_EQ(WindowFromPoint(logo), splash.Handle());

  Click(logo, logo);
  EXPECT_FALSE(splash.Exists());
  EXPECT_TRUE(opened.empty()) << "the release reached the logo under the splash";

  Click(logo, {logo.x + 200, logo.y});
  EXPECT_TRUE(opened.empty()) << "released away from the logo";

  Click(logo, logo);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].program, kWebSite);
}

}  // namespace
}  // namespace zarno::test
