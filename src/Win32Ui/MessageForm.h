#pragma once
// The translated message dialogs on screen: the window "TMessageForm" built
// from the portable dialog layout, in the system's message font, shown
// modally over the program's windows.
#include <windows.h>

#include <string>

#include "IniLang/MessageDialog.h"

namespace zarno {

class Win32DialogHost : public DialogHost, public TextMeasurer {
 public:
  Win32DialogHost();
  ~Win32DialogHost() override;

  // The dialogs whose copy key the host passes on; set once they exist.
  void SetDialogs(MessageDialogs* dialogs) { dialogs_ = dialogs; }
  void SetApplicationTitle(std::string title) { title_ = std::move(title); }

  TextSize ScreenSize() override;
  TextSize FrameSize() override;
  std::string ApplicationTitle() override { return title_; }
  bool RightToLeft() override { return false; }
  int32_t ShowModal(MessageDialog& dialog) override;
  void Beep() override { MessageBeep(0); }
  void SetClipboardText(const std::string& text) override;

  TextSize SingleLine(std::string_view text) override;
  TextSize Wrapped(std::string_view text, int32_t maxWidth) override;

  // The dialog on screen, for tests that press its buttons.
  HWND Current() const { return current_; }

 private:
  static LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  TextSize Measure(std::string_view text, UINT format, int32_t width);

  MessageDialogs* dialogs_ = nullptr;
  std::string title_ = "Setup";
  HFONT font_ = nullptr;
  HWND current_ = nullptr;
};

inline constexpr char kMessageFormClass[] = "TMessageForm";

}  // namespace zarno
