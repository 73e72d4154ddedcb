// The real wizard window under a display: start-up on a prepared package
// folder, the five pages through the real buttons in three languages, a
// collection unticked, the leave-early question answered; every page is
// saved as a picture in the test's folder for people to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DemoLanguageFiles.h"
#include "Setup/StartUp.h"
#include "System/Errors.h"
#include "System/HostServices.h"
#include "Win32Ui/MessageForm.h"
#include "Win32Ui/WindowedControls.h"
#include "Win32Ui/WizardWindow.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno::test {
namespace {

constexpr uint16_t kFrench = 12;

void SaveWindowPicture(HWND hwnd, const std::string& file) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD size = DWORD(((width * 3 + 3) & ~3) * height);
  BITMAPFILEHEADER header{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
  info.bmiHeader.biSizeImage = size;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), size);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

class WizardOnScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (set DISPLAY to an X server)";
    // The window of an earlier test ended the message loop on its way out.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    const std::string folder = temp.Path().string();
    WritePak(temp / "setup.pak", {{"SETUP.INI", Bytes("[Fonts]\r\n")},
                                  {"FR.MSG", Bytes(DemoMessageFile("FR"))},
                                  {"EN.MSG", Bytes(DemoMessageFile("EN"))},
                                  {"DE.MSG", Bytes(DemoMessageFile("DE"))}});
    WritePak(temp / "Zarno3.pak", {{"ZARNO3.EXE", Bytes("MZ")}, {"RIZIVIDA.INI", Bytes("[Prefs]\r\n")}});
    WritePak(temp / "Lois.pak", {Collection("LOIS.DC3", "Lois et règlements", "FR", "LOIS"),
                                 Collection("JURIS.DC3", "Jurisprudence des cours d'appel", "FR", "JURIS")});
    WritePak(temp / "Doctrine.pak", {Collection("REVUES.DC3", "Revues juridiques", "FR", "REVUES")});
    WritePak(temp / "Index.pak", {{"LOIS.FUL", RandomBytes(3000)}, {"JURIS.FUL", RandomBytes(5000)},
                                  {"REVUES.FUL", RandomBytes(2000)}});
    services.SetProgramPath(folder + "\\Setup.exe");
    services.SetCurrentFolder(folder);
    services.platform.IsVista = true;
    dialogHost.SetDialogs(&dialogs);
    window.Create(GetModuleHandleA(nullptr));
    window.OnStartUp = [this] { StartUp(window.Form(), services, lang, window, {kFrench, "C:\\Program Files"}); };
    window.FormShow(SW_SHOW);
    WaitFor([this] { return window.Form().CurrentPage == 1; });
  }

  template <typename Condition>
  void WaitFor(Condition done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
      window.ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(done());
  }

  void Settle() {
    for (int i = 0; i < 5; ++i) {
      window.Repaint();
      window.ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  }

  void Press(const char* button) {
    HWND hwnd = window.Wrapper(button)->Handle();
    ASSERT_TRUE(IsWindowVisible(hwnd)) << button;
    SendMessageA(hwnd, BM_CLICK, 0, 0);
    Settle();
  }

  void ChooseLanguage(const std::string& code) {
    HWND combo = window.Wrapper("ComboLangue")->Handle();
    const auto& lines = window.Form().ComboLangue->Strings();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("(" + code + ")") == std::string::npos) continue;
      SendMessageA(combo, CB_SETCURSEL, i, 0);
      SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
      Settle();
      return;
    }
    FAIL() << "no line for " << code;
  }

  // Clicks the check box of a line of the group list.
  void ClickBox(int line) {
    HWND list = window.Wrapper("Groupes")->Handle();
    const LPARAM at = MAKELPARAM(6, line * 16 + 8);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    Settle();
  }

  void Picture(const std::string& name) {
    Settle();
    SaveWindowPicture(window.Handle(), "wizard-" + name + ".bmp");
  }

  // Answers the next message dialog by pressing its button of this ordinal.
  void AnswerNextDialog(int ordinal, const std::string& picture) {
    pendingAnswer_ = ordinal;
    pendingPicture_ = picture;
    self_ = this;
    SetTimer(nullptr, 0, 300, AnswerDialog);
  }

  static void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = self_->dialogHost.Current();
    if (!dialog) return;
    KillTimer(nullptr, timer);
    ++self_->answered_;
    SaveWindowPicture(dialog, "wizard-" + self_->pendingPicture_ + ".bmp");
    if (self_->copyDialog_) PressControlC(GetDlgItem(dialog, 100 + self_->pendingAnswer_));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(100 + self_->pendingAnswer_, BN_CLICKED),
                 LPARAM(GetDlgItem(dialog, 100 + self_->pendingAnswer_)));
  }

  static void SetControlKey(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }

  // The key goes through the dialog's own loop, as a user's would.
  static void PressControlC(HWND focus) {
    SetControlKey(true);
    PostMessageA(focus, WM_KEYDOWN, 'C', 0);
    PostMessageA(focus, WM_KEYUP, 'C', 0);
  }

  static std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  // Special folders inside the test's folder, the destination typed, page 5.
  void ReadyToFinish() {
    const std::string folder = temp.Path().string();
    for (int csidl : {kCsidlPrograms, kCsidlDesktop, kCsidlFonts, kCsidlCommonPrograms, kCsidlCommonDesktop}) {
      const std::string path = folder + "\\special" + std::to_string(csidl);
      CreateDirectoryA(path.c_str(), nullptr);
      services.SetSpecialFolder(csidl, path);
    }
    HWND edit = window.Wrapper("EditPath")->Handle();
    SetWindowTextA(edit, (folder + "\\Dest").c_str());
    EXPECT_EQ(window.Form().EditPath->Text(), folder + "\\Dest");
    for (int page = 1; page < 5; ++page) Press("BtnNext");
  }

  void WalkAllPages(const std::string& language) {
    TForm1& form = window.Form();
    EXPECT_EQ(window.ClippedTexts(), std::vector<std::string>{}) << language;
    for (int page = 1; page <= 5; ++page) {
      EXPECT_EQ(form.CurrentPage, page);
      Picture(language + "-page" + std::to_string(page));
      if (page < 5) Press("BtnNext");
    }
    EXPECT_FALSE(IsWindowVisible(window.Wrapper("BtnNext")->Handle()));
    EXPECT_TRUE(IsWindowVisible(window.Wrapper("BtnFinish")->Handle()));
    EXPECT_EQ(window.ClippedTexts(), std::vector<std::string>{}) << language;
    for (int page = 4; page >= 1; --page) Press("BtnPrevious");
    EXPECT_EQ(form.CurrentPage, 1);
  }

  TempFolder temp;
  HostServices services;
  Localisation lang;
  Win32DialogHost dialogHost;
  MessageDialogs dialogs{lang, dialogHost, dialogHost};
  WizardWindow window{services, lang, dialogs};
  int pendingAnswer_ = 0, answered_ = 0;
  bool copyDialog_ = false;
  std::string pendingPicture_;
  static inline WizardOnScreenTest* self_ = nullptr;
};

TEST_F(WizardOnScreenTest, FivePagesInThreeLanguages) {
  TForm1& form = window.Form();
  EXPECT_EQ(form.Choices.LanguageCode, "FR");
  EXPECT_EQ(form.EditPath->Text(), "C:\\Zarno3");
  EXPECT_EQ(form.Groupes->Strings().size(), 6u);
  RECT client;
  GetClientRect(window.Handle(), &client);
  if (GetSystemMetrics(SM_CXSCREEN) > 640) EXPECT_GT(client.right, 632);

  // The clipping check sees a caption that outgrows its button or label.
  const std::string next = form.BtnNext->Caption(), welcome = form.Label1->Caption();
  form.BtnNext->SetStringProperty("Caption", "&Continuer l'installation >");
  form.Label1->SetStringProperty("Caption", welcome + " " + welcome + " " + welcome);
  EXPECT_EQ(window.ClippedTexts().size(), 2u);
  form.BtnNext->SetStringProperty("Caption", next);
  form.Label1->SetStringProperty("Caption", welcome);

  WalkAllPages("FR");

  Press("BtnNext");
  Press("BtnNext");
  const int64_t before = form.Choices.TotalSize;
  const auto& lines = form.Groupes->Strings();
  const int jurisprudence = int(std::find(lines.begin(), lines.end(), "    Jurisprudence des cours d'appel") -
                                lines.begin());
  const int lois = int(std::find(lines.begin(), lines.end(), "Lois:") - lines.begin());
  ASSERT_LT(jurisprudence, int(lines.size()));
  ClickBox(jurisprudence);
  EXPECT_FALSE(form.Groupes->ItemChecked(size_t(jurisprudence)));
  EXPECT_FALSE(form.Groupes->ItemChecked(size_t(lois)));
  EXPECT_LT(form.Choices.TotalSize, before);
  Picture("FR-page3-unticked");

  // Escape on page 3 asks; No keeps the wizard. Ctrl+C copies the question.
  copyDialog_ = true;
  AnswerNextDialog(1, "FR-leave-question");
  HWND focus = window.Wrapper("BtnNext")->Handle();
  SetFocus(focus);
  PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0);
  Settle();
  EXPECT_EQ(answered_, 1);
  SetControlKey(false);
  copyDialog_ = false;
  const std::string divider = std::string(27, '-') + "\r\n";
  EXPECT_EQ(ClipboardText(), divider + "Confirmation\r\n" + divider +
                                 lang.LangMessage(msg::SExitSetupMessage) + "\r\n" + divider + "Oui   Non   \r\n" +
                                 divider);
  EXPECT_FALSE(window.Destroyed());
  EXPECT_EQ(form.CurrentPage, 3);
  Press("BtnPrevious");
  Press("BtnPrevious");

  ChooseLanguage("EN");
  EXPECT_EQ(form.BtnNext->Caption(), "&Next >");
  EXPECT_TRUE(form.Groupes->ItemChecked(size_t(jurisprudence)));  // a new language ticks every group again
  WalkAllPages("EN");

  ChooseLanguage("DE");
  EXPECT_EQ(form.BtnCancel->Caption(), "Abbrechen");
  WalkAllPages("DE");

  AnswerNextDialog(0, "DE-leave-question");
  Press("BtnCancel");
  WaitFor([this] { return window.Destroyed(); });
  EXPECT_EQ(answered_, 2);
}

TEST_F(WizardOnScreenTest, LogoOpensTheWebSite) {
  const RECT logo = window.Wrapper("Image2")->Rect();
  const LPARAM at = MAKELPARAM((logo.left + logo.right) / 2, (logo.top + logo.bottom) / 2);
  SendMessageA(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window.Handle(), WM_LBUTTONUP, 0, at);
  ASSERT_EQ(services.openedDocuments.size(), 1u);
  EXPECT_EQ(services.openedDocuments[0].program, kWebSite);
  EXPECT_EQ(services.openedDocuments[0].showMode, kShowMaximized);
}

TEST_F(WizardOnScreenTest, ClipboardHeldByAnotherWindowIsReported) {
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

TEST_F(WizardOnScreenTest, FinishRunsTheInstallationOnTheLastPage) {
  ReadyToFinish();
  Press("BtnFinish");

  TForm1& form = window.Form();
  EXPECT_TRUE(form.Choices.InstallStarted);
  EXPECT_TRUE(std::filesystem::exists(temp / "Dest" / "ZARNO3.EXE"));
  EXPECT_TRUE(std::filesystem::exists(temp / "Dest" / "JURIS.FUL"));
  EXPECT_FALSE(IsWindowVisible(window.Wrapper("BtnPrevious")->Handle()));
  EXPECT_FALSE(form.Label7->Visible());
  EXPECT_EQ(form.LabelProg->Caption(), "L'installation s'est terminée avec succès!");
  EXPECT_EQ(form.BtnFinish->Caption(), "OK");
  EXPECT_EQ(form.Progress->Position(), form.Progress->Max());
  Picture("FR-done");

  Press("BtnFinish");  // closes without a question
  WaitFor([this] { return window.Destroyed(); });
  EXPECT_EQ(answered_, 0);
}

TEST_F(WizardOnScreenTest, FailureBeforeTheRunKeepsTheWizardOnItsLastPage) {
  ReadyToFinish();
  const std::string missing = temp.Path().string() + "\\Missing\\Dest";
  SetWindowTextA(window.Wrapper("EditPath")->Handle(), missing.c_str());
  Press("BtnFinish");

  EXPECT_EQ(services.ErrorBoxes, std::vector<std::string>{"I/O error 3"});
  ASSERT_FALSE(window.Destroyed());
  EXPECT_EQ(window.Form().CurrentPage, 5);
  EXPECT_FALSE(IsWindowVisible(window.Wrapper("BtnFinish")->Handle()));
  EXPECT_FALSE(IsWindowVisible(window.Wrapper("BtnPrevious")->Handle()));
  EXPECT_TRUE(IsWindowVisible(window.Wrapper("BtnCancel")->Handle()));
  Picture("FR-failed-before-the-run");

  AnswerNextDialog(0, "FR-leave-after-failure");
  Press("BtnCancel");
  WaitFor([this] { return window.Destroyed(); });
  EXPECT_EQ(answered_, 1);
  EXPECT_FALSE(std::filesystem::exists(temp / "Missing"));
}

TEST_F(WizardOnScreenTest, CloseBoxDuringTheRunUndoesIt) {
  ReadyToFinish();
  AnswerNextDialog(0, "FR-leave-during-run");
  PostMessageA(window.Handle(), WM_CLOSE, 0, 0);  // seen at the run's first message pump
  Press("BtnFinish");
  EXPECT_EQ(answered_, 1);
  EXPECT_TRUE(window.Form().Choices.InstallStarted);
  EXPECT_TRUE(window.Destroyed());
  EXPECT_FALSE(std::filesystem::exists(temp / "Dest" / "ZARNO3.EXE"));
}

}  // namespace
}  // namespace zarno::test
