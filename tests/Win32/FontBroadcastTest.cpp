// The font-change broadcast reaches the top-level windows and does not wait
// for one that has stopped answering.
#include <gtest/gtest.h>

#include <thread>

#include "Win32Fixtures.h"
#include "Win32/Fonts.h"

namespace zarno::win32 {

namespace {

// Global so the window procedure, which has no state of its own, can count into it.
int fontChanges = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FONTCHANGE) ++fontChanges;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND TopLevelWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.lpszClassName = "ZarnoFontWatcher";
  RegisterClassA(&windowClass);
  // No WS_VISIBLE and no parent: the window stays hidden but is still top-level, which is what the
  // broadcast reaches.
  return CreateWindowExA(0, windowClass.lpszClassName, "watcher", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                         nullptr, nullptr);
}

}  // namespace

TEST(FontBroadcast, TopLevelWindowsHearOfTheNewFont) {
  HWND window = TopLevelWindow();
  ASSERT_NE(window, nullptr) << "no display";
  test::TestFont font;
  // Reset after the window exists and just before the install, so only the install's messages
  // count.
  fontChanges = 0;
  EXPECT_EQ(InstallFont(font.fileName, font.sourceFolder, font.fontName, true), "");
  // Read right after the call, so the message must have been handled by the time InstallFont
  // returns.
  EXPECT_EQ(fontChanges, 1) << "sent only once the font joined the system's table";
  DestroyWindow(window);
}

TEST(FontBroadcast, HungWindowIsNotWaitedFor) {
  // Manual-reset events that start unset: once set, they stay set for every later wait.
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // A thread with a top-level window that stops taking its messages.
  HWND hungWindow = nullptr;
  // The thread makes its window, then blocks without pumping messages, so the window stops
  // answering.
  std::thread hung([&] {
    hungWindow = CreateWindowExA(0, "STATIC", "hung", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
    SetEvent(ready);
    // Capped at 30 seconds so the thread ends even if the release never comes.
    WaitForSingleObject(release, 30000);
    // Set before the window is destroyed, so the main thread can tell whether InstallFont returned
    // while the thread was still blocked.
    SetEvent(ended);
    if (hungWindow) DestroyWindow(hungWindow);
  });
  WaitForSingleObject(ready, INFINITE);

  test::TestFont font;
  // Without a display there is no window to hang; the install is skipped and the display check
  // below fails instead.
  if (hungWindow) {
    EXPECT_EQ(InstallFont(font.fileName, font.sourceFolder, font.fontName, true), "");
  }
  EXPECT_EQ(WaitForSingleObject(ended, 0), DWORD(WAIT_TIMEOUT)) << "returned while the window was still hung";

  SetEvent(release);
  hung.join();
  EXPECT_NE(hungWindow, nullptr) << "no display";
  for (HANDLE handle : {ready, release, ended}) CloseHandle(handle);
}

}  // namespace zarno::win32
