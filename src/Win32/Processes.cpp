/*
 * Starts programs through ShellExecuteEx, or through CreateProcessWithTokenW with a copy of the
 * desktop shell's token when the system offers it, and waits for them while pumping this thread's
 * messages. Both waiting paths end in WaitWithMessages, which takes the process handle and closes
 * it. Optional system exports are looked up in modules already loaded instead of being imported.
 */
#include "Win32/Processes.h"

#include <windows.h>
#include <shellapi.h>

#include "Win32/Messages.h"

namespace zarno::win32 {

namespace {

// Process handle back, wait for DDE, expand variables, no error boxes.
constexpr ULONG kExecuteMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_DOENVSUBST | SEE_MASK_FLAG_NO_UI;
// The four flags together must come to 0x740; changing any of them fails the build.
static_assert(kExecuteMask == 0x740);

// Each timeout lets the queued messages run before the wait resumes.
constexpr DWORD kInputIdlePollMs = 200;
constexpr DWORD kEndPollMs = 10;

// The loop ends once the program waits for input, or at once for a program
// that never will (a console program, one that has ended).
void WaitWithMessages(HANDLE process) {
  while (WaitForInputIdle(process, kInputIdlePollMs) == WAIT_TIMEOUT) ProcessPendingMessages();
  while (WaitForSingleObject(process, kEndPollMs) == WAIT_TIMEOUT) ProcessPendingMessages();
  // The handle is closed here, so callers must not use or close it after this call.
  CloseHandle(process);
}

template <typename Function>
Function SystemFunction(const char* module, const char* name) {
  // Only modules already in the process are searched; a module that is not loaded gives null and
  // is not loaded.
  HMODULE loaded = GetModuleHandleA(module);
  return loaded ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name))) : nullptr;
}

// CreateProcessWithTokenW has no ANSI form.
std::wstring Wide(const std::string& text) {
  // The length is passed explicitly, so the result has no terminating null, and an empty text
  // gives an empty string.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

// Owns a kernel handle and closes it if it is not null; Out lets an API write straight into it.
class Handle {
 public:
  Handle() = default;
  ~Handle() {
    if (handle_) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE* Out() { return &handle_; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// The shell process's token, duplicated as the primary token of a new process.
bool ShellUserToken(HWND shell, Handle& primary) {
  DWORD processId = 0;
  // A failure leaves processId at 0, which makes OpenProcess fail below.
  GetWindowThreadProcessId(shell, &processId);
  Handle process, token;
  *process.Out() = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
  constexpr DWORD kAccess =
      TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY | TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID;
  // The original token needs only TOKEN_DUPLICATE; the primary copy gets the rights needed to
  // start a process and adjust its session and defaults.
  return process.Get() && OpenProcessToken(process.Get(), TOKEN_DUPLICATE, token.Out()) &&
         DuplicateTokenEx(token.Get(), kAccess, nullptr, SecurityImpersonation, TokenPrimary, primary.Out());
}

}  // namespace

// Returns Directly or NotStarted on the fallback path, and AsShellUser only after the started
// program has ended.
ProcessStart RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                   const std::string& folder, int32_t showMode) {
  using CreateWithToken = BOOL(WINAPI*)(HANDLE, DWORD, LPCWSTR, LPWSTR, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW,
                                        LPPROCESS_INFORMATION);
  const auto shellWindow = SystemFunction<HWND(WINAPI*)()>("user32", "GetShellWindow");
  const auto createWithToken = SystemFunction<CreateWithToken>("advapi32", "CreateProcessWithTokenW");
  // Both exports are required; without either one, shell stays null and the program is started
  // directly.
  HWND shell = shellWindow && createWithToken ? shellWindow() : nullptr;
  if (!shell)
    return RunAndWait(program, parameters, folder, showMode) ? ProcessStart::Directly : ProcessStart::NotStarted;

  Handle token;
  if (!ShellUserToken(shell, token)) return ProcessStart::NotStarted;
  const std::wstring application = Wide(program);
  // The program is quoted as the first argument so that a path with spaces stays one token; the
  // parameters follow a space even when they are empty. The buffer is writable, as the call
  // requires.
  std::wstring commandLine = L"\"" + application + L"\" " + Wide(parameters);
  const std::wstring workingFolder = Wide(folder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = WORD(showMode);
  PROCESS_INFORMATION started{};
  // An empty folder becomes null, so the new process gets the default working folder.
  if (!createWithToken(token.Get(), 0, application.c_str(), commandLine.data(), 0, nullptr,
                       workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &started))
    return ProcessStart::NotStarted;
  // The thread handle is not needed; the process handle goes to WaitWithMessages, which closes it.
  CloseHandle(started.hThread);
  WaitWithMessages(started.hProcess);
  return ProcessStart::AsShellUser;
}

// Also true when the shell returns no process, and in that case the call does not wait.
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
  WaitWithMessages(info.hProcess);
  return true;
}

bool ShellOpen(HWND owner, const std::string& document, int32_t showMode) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // Unlike RunAndWait, it asks for no process handle and does not wait.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpFile = document.c_str();
  info.nShow = showMode;
  return ShellExecuteExA(&info);
}

}  // namespace zarno::win32
