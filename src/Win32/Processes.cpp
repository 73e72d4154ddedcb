#include "Win32/Processes.h"

#include <windows.h>
#include <shellapi.h>

#include "Win32/Messages.h"

namespace zarno::win32 {

namespace {

// Process handle back, wait for DDE, expand variables, no error boxes.
constexpr ULONG kExecuteMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_DOENVSUBST | SEE_MASK_FLAG_NO_UI;
static_assert(kExecuteMask == 0x740);

constexpr DWORD kInputIdlePollMs = 200;
constexpr DWORD kEndPollMs = 10;

}  // namespace

bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                int32_t showMode) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = kExecuteMask;
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = folder.c_str();
  info.nShow = showMode;
  if (!ShellExecuteExA(&info)) return false;
  // A document handed to a program that was already running has no process of its own.
  if (!info.hProcess) return true;
  // The loop ends once the program waits for input, or at once for a program
  // that never will (a console program, one that has ended).
  while (WaitForInputIdle(info.hProcess, kInputIdlePollMs) == WAIT_TIMEOUT) ProcessPendingMessages();
  while (WaitForSingleObject(info.hProcess, kEndPollMs) == WAIT_TIMEOUT) ProcessPendingMessages();
  CloseHandle(info.hProcess);
  return true;
}

bool ShellOpen(HWND owner, const std::string& document, int32_t showMode) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpFile = document.c_str();
  info.nShow = showMode;
  return ShellExecuteExA(&info);
}

}  // namespace zarno::win32
