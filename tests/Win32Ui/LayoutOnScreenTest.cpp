// What the window draws where the design puts it, read from the screen's
// pixels and compared with the same texts drawn by the system in the
// designed fonts.
#include "WizardScreen.h"

namespace zarno::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string WithoutAccelerator(std::string caption) {
  std::erase(caption, '&');
  return caption;
}

using LayoutOnScreenTest = WizardScreenTest;

TEST_F(LayoutOnScreenTest, NavigationButtonsDrawTheirCaptionsInTheDesignedFonts) {
  TForm1& form = window.Form();
  struct Row {
    int page;
    Control* button;
    int pixels;
    bool bold;
  };
  const Row rows[] = {
      {2, form.BtnPrevious, 13, true},
      {2, form.BtnNext, 11, false},
      {2, form.BtnCancel, 11, false},
      {5, form.BtnFinish, 11, false},
  };
  for (const Row& row : rows) {
    GoToPage(row.page);
    SetFocus(window.Handle());  // no focus frame on the buttons
    Settle();
    RECT face = ScreenRectOf(row.button);
    InflateRect(&face, -5, -5);  // inside the border
    const RECT ink = WindowPixels(window.Handle()).InkBox(face, GetSysColor(COLOR_BTNFACE));
    const RECT expected = TextInkBox(WithoutAccelerator(row.button->Caption()), "Arial", row.pixels, row.bold);
    EXPECT_NEAR(ink.right - ink.left, expected.right - expected.left, 2) << row.button->Name();
    EXPECT_NEAR(ink.bottom - ink.top, expected.bottom - expected.top, 2) << row.button->Name();
  }
}

TEST_F(LayoutOnScreenTest, SizeLineStandsWhereItIsDesigned) {
  TForm1& form = window.Form();
  GoToPage(3);
  Settle();
  const RECT page = ScreenRectOf(form.GroupsPage);
  const RECT list = ScreenRectOf(form.Groupes);
  const RECT description = ScreenRectOf(form.GroupDescription);
  // Between the group list and the description below it, the size line is the only text.
  const RECT band{page.left + 2, list.bottom, page.right - 2, description.top};
  const RECT ink = WindowPixels(window.Handle()).InkBox(band, kWhite);
  const RECT expected = TextInkBox(form.SizeLine->Caption(), "Arial", 11, true);
  ASSERT_FALSE(IsRectEmpty(&ink)) << "no size line";
  EXPECT_EQ(ink.top - page.top, 290 + expected.top);
  EXPECT_EQ(ink.bottom - ink.top, expected.bottom - expected.top);
}

}  // namespace
}  // namespace zarno::test
