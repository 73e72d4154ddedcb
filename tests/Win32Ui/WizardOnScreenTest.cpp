// The real wizard window under a display: start-up on a prepared package
// folder, the five pages through the real buttons in three languages, a
// collection unticked, the leave-early question answered; every page is
// saved as a picture in the test's folder for people to look at.
#include <filesystem>

#include "System/Errors.h"
#include "WizardScreen.h"

namespace zarno::test {
namespace {

// The fixture's helpers, plus a walk through every page that checks caption clipping and saves
// pictures.
class WizardOnScreenTest : public WizardScreenTest {
 protected:
  // Must start on page 1, as it expects pages 1 to 5 in turn. It checks for clipped captions on
  // the first and last pages, saves each page as a picture named by the language, and goes back
  // with Previous four times, so the next walk starts from page 1 again.
  void WalkAllPages(const std::string& language) {
    TForm1& form = window.Form();
    EXPECT_EQ(window.ClippedTexts(), std::vector<std::string>{}) << language;
    for (int page = 1; page <= 5; ++page) {
      EXPECT_EQ(form.CurrentPage, page);
      Picture(language + "-page" + std::to_string(page));
      if (page < 5) Press(window.Form().BtnNext);
    }
    // On the last page Finish stands in the place of Next.
    EXPECT_FALSE(IsWindowVisible(HandleOf(window.Form().BtnNext)));
    EXPECT_TRUE(IsWindowVisible(HandleOf(window.Form().BtnFinish)));
    EXPECT_EQ(window.ClippedTexts(), std::vector<std::string>{}) << language;
    for (int page = 4; page >= 1; --page) Press(window.Form().BtnPrevious);
    EXPECT_EQ(form.CurrentPage, 1);
  }
};

TEST_F(WizardOnScreenTest, FivePagesInThreeLanguages) {
  TForm1& form = window.Form();
  // Start-up chose French because the fixture's settings give kFrench as the system language.
  EXPECT_EQ(form.Choices.LanguageCode, "FR");
  EXPECT_EQ(form.EditPath->Text(), "C:\\Zarno3");
  EXPECT_EQ(form.Groupes->Strings().size(), 6u);
  RECT client;
  GetClientRect(window.Handle(), &client);
  // The width check holds only on screens wider than 640 pixels.
  if (GetSystemMetrics(SM_CXSCREEN) > 640) {
    EXPECT_GT(client.right, 632);
  }

  // The clipping check sees a caption that outgrows its button or label.
  const std::string next = form.BtnNext->Caption(), welcome = form.WelcomeTitle->Caption();
  // Both lengthened captions must be reported as clipped. The old captions are then put back so
  // that the walk starts with nothing clipped.
  form.BtnNext->SetStringProperty("Caption", "&Continuer l'installation >");
  form.WelcomeTitle->SetStringProperty("Caption", welcome + " " + welcome + " " + welcome);
  EXPECT_EQ(window.ClippedTexts().size(), 2u);
  form.BtnNext->SetStringProperty("Caption", next);
  form.WelcomeTitle->SetStringProperty("Caption", welcome);

  WalkAllPages("FR");

  // Two presses from page 1 reach page 3 and its group list.
  Press(window.Form().BtnNext);
  Press(window.Form().BtnNext);
  const int64_t before = form.Choices.TotalSize;
  const auto& lines = form.Groupes->Strings();
  // Lines are found by their text, and the collection sits four spaces in under its group "Lois:".
  // Unticking that one collection is expected to untick its group line too, and to lower the total
  // size.
  const int jurisprudence = int(std::find(lines.begin(), lines.end(), "    Jurisprudence des cours d'appel") -
                                lines.begin());
  const int lois = int(std::find(lines.begin(), lines.end(), "Lois:") - lines.begin());
  // std::find returns end when the text is missing, which gives an index equal to the size, so
  // this stops the test before ClickBox gets a line that does not exist.
  ASSERT_LT(jurisprudence, int(lines.size()));
  ClickBox(jurisprudence);
  EXPECT_FALSE(form.Groupes->ItemChecked(size_t(jurisprudence)));
  EXPECT_FALSE(form.Groupes->ItemChecked(size_t(lois)));
  EXPECT_LT(form.Choices.TotalSize, before);
  Picture("FR-page3-unticked");

  // Escape on page 3 asks; No keeps the wizard. Ctrl+C copies the question.
  copyDialog_ = true;
  // Ordinal 1 is the second button, No, as the copied text "Oui   Non" shows.
  AnswerNextDialog(1, "FR-leave-question");
  HWND focus = HandleOf(window.Form().BtnNext);
  SetFocus(focus);
  // Escape is posted as key messages straight to the focused button, not sent as real input.
  PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0);
  Settle();
  EXPECT_EQ(answered_, 1);
  // PressControlC left Control down in the keyboard state; it is cleared so that later keys are
  // not read as Ctrl combinations.
  SetControlKey(false);
  copyDialog_ = false;
  // The copied question is expected as title, message and button row, with a line of 27 dashes
  // before and after each, and CRLF line ends.
  const std::string divider = std::string(27, '-') + "\r\n";
  EXPECT_EQ(ClipboardText(), divider + "Confirmation\r\n" + divider +
                                 lang.LangMessage(msg::SExitSetupMessage) + "\r\n" + divider + "Oui   Non   \r\n" +
                                 divider);
  EXPECT_FALSE(window.Destroyed());
  EXPECT_EQ(form.CurrentPage, 3);
  Press(window.Form().BtnPrevious);
  Press(window.Form().BtnPrevious);

  ChooseLanguage("EN");
  EXPECT_EQ(form.BtnNext->Caption(), "&Next >");
  EXPECT_TRUE(form.Groupes->ItemChecked(size_t(jurisprudence)));  // a new language ticks every group again
  WalkAllPages("EN");

  ChooseLanguage("DE");
  EXPECT_EQ(form.BtnCancel->Caption(), "Abbrechen");
  WalkAllPages("DE");

  // Ordinal 0 is Yes, so Cancel now ends the wizard, and answered_ counts both questions of the
  // test.
  AnswerNextDialog(0, "DE-leave-question");
  Press(window.Form().BtnCancel);
  WaitFor([this] { return window.Destroyed(); });
  EXPECT_EQ(answered_, 2);
}

TEST_F(WizardOnScreenTest, LogoOpensTheWebSite) {
  const RECT logo = window.Wrapper(*window.Form().WebLogo).Rect();
  const LPARAM at = MAKELPARAM((logo.left + logo.right) / 2, (logo.top + logo.bottom) / 2);
  // Messages go straight to the window at the logo's centre in client coordinates, so no real
  // mouse is used; the site is expected to open maximized.
  SendMessageA(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window.Handle(), WM_LBUTTONUP, 0, at);
  ASSERT_EQ(services.openedDocuments.size(), 1u);
  EXPECT_EQ(services.openedDocuments[0].program, kWebSite);
  EXPECT_EQ(services.openedDocuments[0].showMode, kShowMaximized);
}

TEST_F(WizardOnScreenTest, ClipboardHeldByAnotherWindowIsReported) {
  // A hidden popup opens the clipboard first, so the wizard's own attempt to open it fails.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(other));
  try {
    dialogHost.SetClipboardText("x");
    ADD_FAILURE() << "no error";
  } catch (const SetupError& error) {
    EXPECT_STREQ(error.what(), "Cannot open clipboard");
  }
  CloseClipboard();
  DestroyWindow(other);
  dialogHost.SetClipboardText("copied");
  EXPECT_EQ(ClipboardText(), "copied");
}

// ReadyToFinish fills the destination with temp\Dest and reaches page 5. After the run the same
// button reads OK, and a second press closes the window without a question.
TEST_F(WizardOnScreenTest, FinishRunsTheInstallationOnTheLastPage) {
  ReadyToFinish();
  Press(window.Form().BtnFinish);

  TForm1& form = window.Form();
  EXPECT_TRUE(form.Choices.InstallStarted);
  EXPECT_TRUE(std::filesystem::exists(temp / "Dest" / "ZARNO3.EXE"));
  EXPECT_TRUE(std::filesystem::exists(temp / "Dest" / "JURIS.FUL"));
  EXPECT_FALSE(IsWindowVisible(HandleOf(window.Form().BtnPrevious)));
  EXPECT_FALSE(form.ReadyTitle->Visible());
  EXPECT_EQ(form.ProgressText->Caption(), "L'installation s'est terminée avec succès!");
  EXPECT_EQ(form.BtnFinish->Caption(), "OK");
  EXPECT_EQ(form.Progress->Position(), form.Progress->Max());
  Picture("FR-done");

  Press(window.Form().BtnFinish);  // closes without a question
  WaitFor([this] { return window.Destroyed(); });
  EXPECT_EQ(answered_, 0);
}

TEST_F(WizardOnScreenTest, FailureBeforeTheRunKeepsTheWizardOnItsLastPage) {
  ReadyToFinish();
  // The parent folder of this destination does not exist, so the run is expected to fail before it
  // starts, with the single error box "I/O error 3".
  const std::string missing = temp.Path().string() + "\\Missing\\Dest";
  SetWindowTextA(HandleOf(window.Form().EditPath), missing.c_str());
  Press(window.Form().BtnFinish);

  EXPECT_EQ(services.ErrorBoxes, std::vector<std::string>{"I/O error 3"});
  ASSERT_FALSE(window.Destroyed());
  EXPECT_EQ(window.Form().CurrentPage, 5);
  EXPECT_FALSE(IsWindowVisible(HandleOf(window.Form().BtnFinish)));
  EXPECT_FALSE(IsWindowVisible(HandleOf(window.Form().BtnPrevious)));
  EXPECT_TRUE(IsWindowVisible(HandleOf(window.Form().BtnCancel)));
  Picture("FR-failed-before-the-run");
  for (const Control* hidden : {window.Form().BtnFinish, window.Form().BtnPrevious}) {
    // A hidden button must leave nothing but the grey RGB(192, 192, 192) background where it
    // stood.
    const RECT box = WindowPixels(window.Handle()).InkBox(ScreenRectOf(hidden), RGB(192, 192, 192));
    EXPECT_TRUE(IsRectEmpty(&box)) << hidden->Name() << " still drawn";
  }

  AnswerNextDialog(0, "FR-leave-after-failure");
  Press(window.Form().BtnCancel);
  WaitFor([this] { return window.Destroyed(); });
  EXPECT_EQ(answered_, 1);
  // Leaving after the failure must not have created the missing folder.
  EXPECT_FALSE(std::filesystem::exists(temp / "Missing"));
}

// Yes to the leave question, given while the run is under way, ends the run after it has started
// and destroys the window; the program file must not be left in Dest.
TEST_F(WizardOnScreenTest, CloseBoxDuringTheRunUndoesIt) {
  ReadyToFinish();
  AnswerNextDialog(0, "FR-leave-during-run");
  PostMessageA(window.Handle(), WM_CLOSE, 0, 0);  // seen at the run's first message pump
  Press(window.Form().BtnFinish);
  EXPECT_EQ(answered_, 1);
  EXPECT_TRUE(window.Form().Choices.InstallStarted);
  EXPECT_TRUE(window.Destroyed());
  EXPECT_FALSE(std::filesystem::exists(temp / "Dest" / "ZARNO3.EXE"));
}

}  // namespace
}  // namespace zarno::test
