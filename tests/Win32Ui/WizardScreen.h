#pragma once
// The real wizard window under a display, started on a prepared package
// folder (French, English and German language files, a program package and
// two groups of collections), with what on-screen tests need: buttons,
// real keys and clicks, answers to message dialogs, pictures and pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "DemoLanguageFiles.h"
#include "Setup/StartUp.h"
#include "System/HostServices.h"
#include "Win32Ui/MessageForm.h"
#include "Win32Ui/WindowedControls.h"
#include "Win32Ui/WizardWindow.h"
#include "support/PakFixture.h"
#include "support/ScreenPixels.h"
#include "support/TempFolder.h"

namespace zarno::test {

inline constexpr uint16_t kFrench = 12;

// Saves what the screen shows of the window as a 24-bit BMP file.
void SaveWindowPicture(HWND hwnd, const std::string& file);

// What the screen shows of a window's client area, read at points given in
// screen coordinates.
class WindowPixels {
 public:
  explicit WindowPixels(HWND hwnd);
  COLORREF At(int x, int y) const;
  // The smallest rectangle within area around the pixels that differ from
  // background; empty when there are none.
  RECT InkBox(const RECT& area, COLORREF background) const;

 private:
  POINT origin_{};
  int width_ = 0;
  std::vector<uint32_t> pixels_;  // red << 16 | green << 8 | blue
};

// The ink box of text drawn at (0, 0) on white, in the font described.
RECT TextInkBox(const std::string& text, const char* face, int pixelHeight, bool bold);

// Real input, as the system delivers a user's: keys (with Shift held when
// asked), text typed as characters, and left-button clicks on the screen.
void PressKeys(std::initializer_list<WORD> keys, bool shift = false);
void TypeCharacters(const std::string& text);
void ClickAt(POINT screen);

class WizardScreenTest : public ::testing::Test {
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
    services.SetDriveFreeBytes(folder[0], int64_t(1) << 40);  // the destinations lie beside the packages
    dialogHost.SetDialogs(&dialogs);
    window.Create(GetModuleHandleA(nullptr));
    window.OnStartUp = [this] {
      StartUpSettings settings;
      settings.systemLanguage = kFrench;
      settings.programFilesDir = "C:\\Program Files";
      StartUp(window.Form(), services, lang, window, settings);
    };
    window.FormShow(SW_SHOW);
    WaitFor([this] { return window.Form().CurrentPage == 1; });
    SetForegroundWindow(window.Handle());  // where the keys go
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

  HWND HandleOf(const Control* control) { return window.Wrapper(*control).Handle(); }

  // Where a control lies on the screen; painted ones lie on their parent's window.
  RECT ScreenRectOf(const Control* control) {
    const WinControl& wrapper = window.Wrapper(*control);
    RECT r;
    if (wrapper.Handle()) {
      GetWindowRect(wrapper.Handle(), &r);
      return r;
    }
    r = wrapper.Rect();
    MapWindowPoints(wrapper.ParentWindow(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  POINT CentreOf(const Control* control) {
    const RECT r = ScreenRectOf(control);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // The control whose window has the keyboard focus, or null.
  const Control* FocusedControl() {
    HWND focus = GetFocus();
    for (const auto& component : window.Form().Form().Components())
      if (window.Wrapper(*component->AsControl()).Owns(focus)) return component->AsControl();
    return nullptr;
  }

  void Focus(const Control* control) {
    SetFocus(window.Wrapper(*control).FocusWindow());
    Settle();
  }

  // Goes to a page with the Next and Previous buttons.
  void GoToPage(int page) {
    while (window.Form().CurrentPage < page) Press(window.Form().BtnNext);
    while (window.Form().CurrentPage > page) Press(window.Form().BtnPrevious);
  }

  // From now on every message dialog is answered with No, or with OK where
  // it asks nothing, and its text is kept in answeredTexts.
  void AnswerEveryDialog() {
    self_ = this;
    SetTimer(nullptr, 0, 100, AnswerAnyDialog);
  }

  static void CALLBACK AnswerAnyDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = self_->dialogHost.Current();
    // A handle can come back for the next dialog: the mark goes with the window.
    if (!dialog || GetPropA(dialog, kAnsweredMark)) return;
    SetPropA(dialog, kAnsweredMark, HANDLE(1));
    char text[1024] = {};
    GetDlgItemTextA(dialog, kMessageLabelId, text, sizeof text);
    self_->answeredTexts.push_back(text);
    int button = kFirstButtonId + int(DialogButton::No);
    if (!GetDlgItem(dialog, button)) button = kFirstButtonId + int(DialogButton::OK);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(GetDlgItem(dialog, button)));
  }

  void Press(const Control* button) {
    HWND hwnd = HandleOf(button);
    ASSERT_TRUE(IsWindowVisible(hwnd)) << button->Name();
    SendMessageA(hwnd, BM_CLICK, 0, 0);
    Settle();
  }

  void ChooseLanguage(const std::string& code) {
    HWND combo = HandleOf(window.Form().ComboLangue);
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
    HWND list = HandleOf(window.Form().Groupes);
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
    HWND edit = HandleOf(window.Form().EditPath);
    SetWindowTextA(edit, (folder + "\\Dest").c_str());
    EXPECT_EQ(window.Form().EditPath->Text(), folder + "\\Dest");
    for (int page = 1; page < 5; ++page) Press(window.Form().BtnNext);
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
  std::vector<std::string> answeredTexts;
  static constexpr int kMessageLabelId = 91, kFirstButtonId = 100;
  static constexpr char kAnsweredMark[] = "ZarnoTestAnswered";
  static inline WizardScreenTest* self_ = nullptr;
};

}  // namespace zarno::test
