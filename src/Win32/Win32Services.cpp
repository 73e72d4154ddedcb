// The shell, registry, font and process members of Win32Services.
#include "Win32/Win32Services.h"

#include <windows.h>

#include "Win32/FolderBrowser.h"
#include "Win32/Fonts.h"
#include "Win32/Platform.h"
#include "Win32/Processes.h"
#include "Win32/Registry.h"
#include "Win32/ShellLinks.h"
#include "Win32/ShellFolders.h"

namespace zarno::win32 {

// GetActiveWindow returns null when no window of this thread is active; the box or dialog then has
// no owner.
HWND Win32Services::Owner() const { return mainWindow_ ? mainWindow_ : GetActiveWindow(); }

void Win32Services::ShowErrorBox(const std::string& text) {
  MessageBoxA(Owner(), text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

void Win32Services::ShowWarningBox(const std::string& caption, const std::string& text) {
  // The warning box has no owner and is system-modal, so it stays above other windows even when no
  // wizard window exists.
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK);
}

PlatformFlags Win32Services::Platform() { return StartupPlatform(); }

std::string Win32Services::SpecialFolder(int32_t csidl) { return GetSpecialFolder(csidl); }

// The win32:: qualifier is needed here; an unqualified name inside the member would find the
// member itself and recurse.
void Win32Services::CreateShellLink(const ShellLink& link) { win32::CreateShellLink(link); }

void Win32Services::NotifyShell(ShellEvent event, const std::string& path) { win32::NotifyShell(event, path); }

bool Win32Services::ShellOpen(const std::string& document, int32_t showMode) {
  // The shell's windows and the folder browser get the same owner as the error box.
  return win32::ShellOpen(Owner(), document, showMode);
}

bool Win32Services::BrowseForFolder(const std::string& title, const std::string& root, std::string& folder) {
  return win32::BrowseForFolder(title, root, folder, Owner());
}

void Win32Services::Pause(uint32_t milliseconds) { Sleep(milliseconds); }

std::string Win32Services::AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                                             const std::string& installPath) {
  return win32::AddUninstallEntry(name, uninstallCommand, installPath);
}

int Win32Services::CompareText(std::string_view a, std::string_view b) {
  // The comparison uses NORM_IGNORECASE in the user's locale, so "apple" and "APPLE" give
  // CSTR_EQUAL and a result of 0. Both lengths are passed, so the views need no terminator.
  // Subtracting CSTR_EQUAL maps 1, 2 and 3 to -1, 0 and 1.
  const int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(), int(b.size()));
  // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN are 1, 2, 3; 0 is a failure,
  // which texts of valid lengths never meet.
  return result == 0 ? a.compare(b) : result - CSTR_EQUAL;
}

bool Win32Services::DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details) {
  return win32::DescribeUninstallEntry(keyPath, details);
}

bool Win32Services::DeleteRegistryKey(const std::string& keyPath) { return win32::DeleteRegistryKey(keyPath); }

void Win32Services::InstallFont(const std::string& fileName, const std::string& sourceFolder,
                                const std::string& fontName) {
  // The platform's NT flag is passed on to win32::InstallFont. A non-empty returned text is shown
  // as a warning rather than thrown.
  const std::string warning = win32::InstallFont(fileName, sourceFolder, fontName, StartupPlatform().IsNT);
  if (!warning.empty()) ShowFontWarning(warning);
}

bool Win32Services::RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                               int32_t showMode) {
  return win32::RunAndWait(program, parameters, folder, showMode);
}

ProcessStart Win32Services::RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                                  const std::string& folder, int32_t showMode) {
  return win32::RunAndWaitAsShellUser(program, parameters, folder, showMode);
}

}  // namespace zarno::win32
