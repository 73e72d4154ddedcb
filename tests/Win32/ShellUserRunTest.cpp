// The indexing run started with the desktop shell's token. Wine's user is an
// administrator like its shell, so what shows here is the way the program
// was started, and that Setup waits for it as for any start.
#include <gtest/gtest.h>

#include "Win32Fixtures.h"
#include "support/TempFolder.h"
#include "Win32/Processes.h"

namespace zarno::win32 {

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Wine's desktop has no shell window of its own: this test program's window
// becomes it, as Explorer's is on Windows.
HWND BecomeTheShell() {
  HWND window = CreateWindowExA(0, "STATIC", "shell", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  auto setShellWindow = reinterpret_cast<BOOL(WINAPI*)(HWND)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32"), "SetShellWindow")));
  if (window && !(setShellWindow && setShellWindow(window))) {
    DestroyWindow(window);
    return nullptr;
  }
  return window;
}

}  // namespace

TEST(RunAndWaitAsShellUser, TakesTheShellsTokenAndWaits) {
  HWND shell = GetShellWindow() ? nullptr : BecomeTheShell();
  ASSERT_NE(GetShellWindow(), nullptr) << "no shell window could be had";
  test::TempFolder temp;
  PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);

  EXPECT_EQ(RunAndWaitAsShellUser(test::TestProgramFolder() + "write_file_helper.exe", "/I", temp.Path().string(),
                                  SW_SHOWNORMAL),
            ProcessStart::AsShellUser);
  EXPECT_TRUE(Exists(temp.Path().string() + "\\indexed.txt")) << "the helper writes its file just before it ends";
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_APP, WM_APP, PM_REMOVE)) << "no messages were taken while waiting";

  EXPECT_EQ(RunAndWaitAsShellUser(test::TestProgramFolder() + "no such program.exe", "/I", temp.Path().string(),
                                  SW_SHOWNORMAL),
            ProcessStart::NotStarted);
  if (shell) DestroyWindow(shell);
  test::RemoveFolderTree(temp.Path().string());
}

}  // namespace zarno::win32
