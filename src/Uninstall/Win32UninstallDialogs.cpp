/*
 * Shows the uninstaller's questions and notices as system message boxes owned by no window, and
 * passes errors on to the shared system services' error box.
 */
#include "Uninstall/Win32UninstallDialogs.h"

#include "Win32/Win32Services.h"

namespace zarno {

bool Win32UninstallDialogs::Ask(const std::string& caption, const std::string& text) {
  // True only when the user picks Yes; any other result, including a box that failed to show
  // (zero), counts as No.
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) == IDYES;
}

void Win32UninstallDialogs::Tell(const std::string& caption, const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

void Win32UninstallDialogs::ShowError(const std::string& text) { services_.ShowErrorBox(text); }

}  // namespace zarno
