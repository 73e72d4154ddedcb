#pragma once
// Setup.exe, or another program of the installation, started as a user
// starts it, and its top-level windows as another program sees them.
#include <windows.h>

#include <functional>
#include <string>

namespace zarno::e2e {

inline constexpr int kStateTimeoutMs = 30000;

// Polls every few milliseconds until the condition holds; false at the time-out.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kStateTimeoutMs);

std::string ClassOf(HWND hwnd);
// The window's text, asked of the window itself (works across processes).
std::string TextOf(HWND hwnd);
bool HasStyle(HWND hwnd, DWORD style);

// A command line as the shell runs it, for Add/Remove Programs or a shortcut.
struct CommandLine {
  std::string text;
};

class SetupProcess {
 public:
  // Starts the program from another current folder than its own, so that it
  // must find its packages by its own path.
  explicit SetupProcess(const std::string& program);
  explicit SetupProcess(const CommandLine& command);
  // Ends the program if it still runs: a failed scenario leaves nothing behind.
  ~SetupProcess();
  SetupProcess(const SetupProcess&) = delete;
  SetupProcess& operator=(const SetupProcess&) = delete;

  DWORD Id() const { return info_.dwProcessId; }
  bool Running() const;
  bool WaitForExit(int timeoutMs = kStateTimeoutMs);
  DWORD ExitCode() const;
  // Until the program waits for input with nothing left to handle (painting done).
  void WaitForIdle() const;

  // The first visible top-level window of the process with that class, or null.
  HWND FindWindowOfClass(const std::string& windowClass) const;
  HWND WaitForWindowOfClass(const std::string& windowClass, int timeoutMs = kStateTimeoutMs) const;
  // The visible top-level windows with their texts and their children's, to
  // tell what the program shows when a step fails.
  std::string DescribeWindows() const;

 private:
  void Start(const char* program, std::string commandLine);

  PROCESS_INFORMATION info_{};
};

// Every visible top-level window of that class, of any process.
int CountWindowsOfClass(const std::string& windowClass);

}  // namespace zarno::e2e
