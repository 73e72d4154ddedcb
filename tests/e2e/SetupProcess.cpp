/*
 * Starts a program with CreateProcessA and holds its process and thread handles until destruction,
 * which ends the program if it is still running. Window lookups enumerate top-level windows and
 * filter them by owning process, visibility and class. WaitUntil polls those lookups against a
 * deadline. TextOf reads texts with time-limited messages, so a hung window yields empty text
 * instead of stalling the test.
 */
#include "SetupProcess.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zarno::e2e {
namespace {

// The sleep between two checks of a WaitUntil condition.
constexpr int kPollMs = 15;
// The limit for each text message and for WaitForIdle.
constexpr UINT kTextTimeoutMs = 5000;

struct WindowQuery {
  DWORD process;  // 0: any
  std::string windowClass;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM data) {
  auto& query = *reinterpret_cast<WindowQuery*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  // The class comparison ignores case.
  if ((query.process == 0 || owner == query.process) && IsWindowVisible(hwnd) &&
      lstrcmpiA(ClassOf(hwnd).c_str(), query.windowClass.c_str()) == 0)
    query.found.push_back(hwnd);
  return TRUE;
}

// Same as CollectWindow but without a class filter; used by DescribeWindows.
BOOL CALLBACK CollectAnyWindow(HWND hwnd, LPARAM data) {
  auto& query = *reinterpret_cast<WindowQuery*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == query.process && IsWindowVisible(hwnd)) query.found.push_back(hwnd);
  return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD process, const std::string& windowClass) {
  WindowQuery query{process, windowClass, {}};
  EnumWindows(CollectWindow, LPARAM(&query));
  return query.found;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    // The condition is always evaluated at least once, even with a zero time-out, and a true
    // result returns immediately.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  return true;
}

std::string ClassOf(HWND hwnd) {
  char name[128] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string TextOf(HWND hwnd) {
  DWORD_PTR length = 0;
  // A window that is hung or does not answer within the limit gives an empty string.
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &length)) return {};
  // One extra byte for the terminating zero that WM_GETTEXT writes. The copied count excludes it,
  // so the resize below drops it.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()), SMTO_ABORTIFHUNG,
                           kTextTimeoutMs, &copied))
    return {};
  text.resize(copied);
  return text;
}

bool HasStyle(HWND hwnd, DWORD style) { return (DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & style) == style; }

// The path is quoted on the command line so that a path with spaces stays a single argument.
SetupProcess::SetupProcess(const std::string& program) { Start(program.c_str(), "\"" + program + "\""); }

// No program name: the system takes it from the command line, as the shell does.
SetupProcess::SetupProcess(const CommandLine& command) { Start(nullptr, command.text); }

void SetupProcess::Start(const char* program, std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Handles are not inherited, and the current directory is null, so the child starts in the
  // test's folder, not in the program's own.
  if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
    throw std::runtime_error("cannot run " + commandLine + ", error " + std::to_string(GetLastError()));
}

SetupProcess::~SetupProcess() {
  // Waits up to five seconds after terminating so the process is gone before its handles are
  // closed.
  if (Running()) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool SetupProcess::Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

bool SetupProcess::WaitForExit(int timeoutMs) {
  // False on time-out and also when the wait itself fails.
  return WaitForSingleObject(info_.hProcess, DWORD(timeoutMs)) == WAIT_OBJECT_0;
}

DWORD SetupProcess::ExitCode() const {
  // Left as STILL_ACTIVE if the query fails; the same value is reported while the process runs.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void SetupProcess::WaitForIdle() const { WaitForInputIdle(info_.hProcess, kTextTimeoutMs); }

HWND SetupProcess::FindWindowOfClass(const std::string& windowClass) const {
  const std::vector<HWND> windows = TopLevelWindows(Id(), windowClass);
  return windows.empty() ? nullptr : windows.front();
}

HWND SetupProcess::WaitForWindowOfClass(const std::string& windowClass, int timeoutMs) const {
  HWND found = nullptr;
  // Polling stops early when the process ends, and found then holds the last lookup, usually null.
  WaitUntil([&] { return (found = FindWindowOfClass(windowClass)) != nullptr || !Running(); }, timeoutMs);
  return found;
}

std::string SetupProcess::DescribeWindows() const {
  WindowQuery query{Id(), "", {}};
  EnumWindows(CollectAnyWindow, LPARAM(&query));
  // The note lets a failure message tell that no windows remain because the program ended.
  std::string text = Running() ? "" : "(the program has ended)";
  for (HWND window : query.found) {
    text += "\n  " + ClassOf(window) + " \"" + TextOf(window) + "\"";
    // Only direct children are listed: each visible child with non-empty text adds that text in
    // brackets.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (IsWindowVisible(child) && !TextOf(child).empty()) text += " [" + TextOf(child) + "]";
  }
  return text;
}

// A process of 0 makes CollectWindow accept windows of every process.
int CountWindowsOfClass(const std::string& windowClass) { return int(TopLevelWindows(0, windowClass).size()); }

}  // namespace zarno::e2e
