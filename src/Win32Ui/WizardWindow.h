#pragma once
// The wizard window on screen: realizes every control of TForm1, sends what
// the user does to the handlers named after control and event, and serves as
// the window system the page logic and the installation run talk to.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Win32Ui/WinControl.h"
#include "Wizard/WizardForm.h"

namespace zarno {

inline constexpr UINT kStartUpMessage = WM_USER + 1;  // 0x0401
inline constexpr char kWizardClass[] = "TForm1";

class WizardWindow : public WizardHost {
 public:
  WizardWindow(SystemServices& services, Localisation& localisation, MessageDialogs& dialogs);
  ~WizardWindow() override;

  TForm1& Form() { return form_; }
  const TForm1& Form() const { return form_; }
  HWND Handle() const { return hwnd_; }
  bool Destroyed() const { return destroyed_; }

  // Creates the window and every control, hidden, with the designed pictures.
  void Create(HINSTANCE instance);
  // Loads a picture resource into one of the three images.
  void LoadPicture(const Control& image, const char* resource);
  // The edition's picture in EditionPicture, when asked reduced for the display's colour depth.
  void LoadReadyPicture(const char* resource, bool transparent, bool reduce, int32_t colourDepth);
  // Widens the window on screens wider than 640 pixels, centres and shows it,
  // then posts the start-up message.
  void FormShow(int showCommand);
  // Runs once, when the start-up message arrives.
  std::function<void()> OnStartUp;

  // The keyboard as in any dialog, from every control of every page: Escape
  // acts as Cancel, Tab and Shift+Tab go round the shown page's controls and
  // the buttons, Enter presses the focused button. True when the message was used.
  bool PreTranslate(MSG& msg);
  // The wrapper that realizes one of the form's controls.
  WinControl& Wrapper(const Control& control) const;
  template <typename Kind>
  Kind& WrapperAs(const Control& control) const {
    return static_cast<Kind&>(Wrapper(control));
  }
  // "name: text" for every text that needs more room than its control gives.
  std::vector<std::string> ClippedTexts();

  void ProcessMessages() override;
  void Repaint() override;
  void Close() override;
  void ShowHourglass(bool shown) override;
  void StartTypingPause() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  WinControl* WrapperById(int id) const;
  WinControl* WrapperByHandle(HWND hwnd) const;
  void ConnectHandlers();
  void CreateHints();
  // Runs a handler; an error goes to the standard error box.
  void Guard(const std::function<void()>& handler);
  void Navigate(const std::function<void()>& handler);
  void FinishClicked();
  bool NavigationKey(WPARAM key);
  void MoveFocus(bool backwards);
  void GroupesDrawItem(HDC dc, int line, RECT rect);
  bool OverWebLogo(POINT client) const;

  SystemServices& services_;
  TForm1 form_;
  HWND hwnd_ = nullptr;
  HWND hints_ = nullptr;
  HWND lastFocus_ = nullptr;  // while another window is active
  HINSTANCE instance_ = nullptr;
  std::vector<std::unique_ptr<WinControl>> wrappers_;  // the form, then the controls in declaration order
  // While start-up or the run works, a confirmed close waits for it to return.
  int busy_ = 0;
  bool closePending_ = false, destroyed_ = false, startedUp_ = false, hourglass_ = false;
  bool logoPressed_ = false;  // the left button went down on the logo
  char hintBuffer_[512] = {};
};

// The program's message loop; returns the quit code.
int RunMessageLoop(WizardWindow& window);

}  // namespace zarno
