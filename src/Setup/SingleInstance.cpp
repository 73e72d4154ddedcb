#include "Setup/SingleInstance.h"

#include "Win32Ui/WizardWindow.h"

namespace zarno {

namespace {

// Other programs may use the wizard's class name too; the mark is ours alone.
constexpr char kWizardMark[] = "ZarnoSetupWizard";

bool IsRunningWizard(HWND hwnd) {
  char className[64] = {};
  GetClassNameA(hwnd, className, sizeof className);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return lstrcmpA(className, kWizardClass) == 0 && process != GetCurrentProcessId() && GetPropA(hwnd, kWizardMark);
}

void BringToFront(HWND hwnd) {
  PostMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  SetForegroundWindow(hwnd);
}

}  // namespace

void MarkWizardWindow(HWND wizard) { SetPropA(wizard, kWizardMark, HANDLE(1)); }

bool AnotherInstanceRuns(const std::string& programPath) {
  const std::string name = programPath.substr(programPath.find_last_of("\\/:") + 1);
  CreateSemaphoreA(nullptr, 0, 1, name.c_str());
  if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (IsRunningWizard(hwnd)) {
      BringToFront(hwnd);
      return true;
    }
  }
  // The other instance has no wizard yet, or has just closed it: go on.
  return false;
}

}  // namespace zarno
