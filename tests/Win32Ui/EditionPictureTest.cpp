// The edition rules on screen: the last page's picture opaque or with its
// key colour left out, and the web-site logo shown or hidden.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "Setup/Editions.h"
#include "ShownWizard.h"

namespace zarno::test {
namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128), kWhite = RGB(255, 255, 255), kKey = RGB(255, 0, 255);

class EditionPictureTest : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (set DISPLAY to an X server)";
    edition = FindEdition(GetParam());
    ApplyEdition(wizard.window.Form(), wizard.lang, *edition);
    wizard.Create();
    wizard.window.LoadReadyPicture(std::string(edition->readyPicture).c_str(), edition->readyPictureTransparent,
                                   false, 24);
    wizard.window.Form().ReadyPage->SetVisible(true);  // the loading view carries the edition's picture
    wizard.Show();
  }

  // The colour on screen at a point of a control's parent.
  COLORREF ScreenPixel(const Control* control, int dx, int dy) {
    const WizardWindow& window = wizard.window;
    const RECT r = window.Wrapper(*control).Rect();
    POINT p{r.left + dx, r.top + dy};
    HWND parent = window.Wrapper(*control->Parent()).Handle();
    ClientToScreen(parent, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return colour;
  }

  ShownWizard wizard;
  const Edition* edition = nullptr;
};

TEST_P(EditionPictureTest, PictureAndLogoFollowTheEdition) {
  const COLORREF corner = ScreenPixel(wizard.window.Form().EditionPicture, 2, 2),
                 panel = ScreenPixel(wizard.window.Form().EditionPicture, -3, 2);
  switch (edition->letter) {
    case '1':  // opaque on its pale ground
      EXPECT_EQ(corner, RGB(215, 235, 240));
      break;
    case '4':  // opaque on its dark ground
      EXPECT_EQ(corner, kNavy);
      break;
    default:  // the key colour left out: the panel shows through
      EXPECT_EQ(corner, panel);
      EXPECT_NE(corner, kKey);
  }
  const COLORREF logo = ScreenPixel(wizard.window.Form().WebLogo, 54, 30);
  if (edition->logoShown)
    EXPECT_EQ(logo, kWhite);
  else
    EXPECT_NE(logo, kWhite);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionPictureTest, ::testing::Values(' ', '1', '2', '3', '4'));

}  // namespace
}  // namespace zarno::test
