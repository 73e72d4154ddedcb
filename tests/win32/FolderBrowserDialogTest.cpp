// The real folder picker, answered by a second thread as a user would.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/TempFolder.h"
#include "win32/FolderBrowser.h"

namespace zarno::win32 {

namespace {

// What the answering thread records while the dialog is up; if no dialog ever appears, the
// defaults stay and the expectations on them fail.
struct SeenWhileOpen {
  bool otherWindowEnabled = true;
  UINT errorMode = 0;
};

// Callback for EnumThreadWindows: it skips windows that are hidden or not of the standard dialog
// class "#32770", stores the first match through param and returns FALSE so the enumeration stops
// there.
BOOL CALLBACK KeepDialog(HWND window, LPARAM param) {
  // A class name longer than the buffer comes back cut short and so never equals "#32770".
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

// Returns null while the thread has no visible dialog yet.
HWND FindDialog(DWORD threadId) {
  HWND found = nullptr;
  EnumThreadWindows(threadId, KeepDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Waits for the dialog of the thread, notes the state, then presses a button.
std::thread Answer(DWORD threadId, HWND other, int button, SeenWhileOpen& seen) {
  return std::thread([=, &seen] {
    HWND dialog = nullptr;
    // Polls every 10 ms, at most 1000 times (about ten seconds); on giving up it presses nothing
    // and leaves seen at its defaults.
    for (int i = 0; i < 1000 && !dialog; ++i) {
      Sleep(10);
      dialog = FindDialog(threadId);
    }
    if (!dialog) return;
    Sleep(200);  // the dialog selects the folder once initialised
    seen.otherWindowEnabled = IsWindowEnabled(other);
    // SetErrorMode only reports the mode by replacing it, so the mode is read this way and put
    // back at once.
    seen.errorMode = SetErrorMode(0);
    SetErrorMode(seen.errorMode);
    // Posting does not wait on the dialog's thread, which is the test thread blocked inside
    // BrowseForFolder; a WM_COMMAND carrying IDOK or IDCANCEL acts as that button.
    PostMessageA(dialog, WM_COMMAND, button, 0);
  });
}

}  // namespace

class FolderPicker : public ::testing::Test {
 protected:
  FolderPicker() {
    // A visible top-level window standing in for the caller's other window; it is null without a
    // display, and each test then stops at its ASSERT.
    other = CreateWindowExA(0, "STATIC", "wizard", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
    folder = temp.Path().string();
  }
  ~FolderPicker() override { DestroyWindow(other); }

  test::TempFolder temp;
  HWND other;
  std::string folder;
  SeenWhileOpen seen;
};

TEST_F(FolderPicker, OkGivesTheFolderItOpenedOn) {
  ASSERT_NE(other, nullptr) << "no display";
  // Sets mode 0 and keeps the old one, so the last check can read the mode left after the call by
  // swapping the old one back.
  const UINT modeBefore = SetErrorMode(0);
  // Started before BrowseForFolder, which holds this thread until the dialog closes; the dialog
  // belongs to this thread, hence its id.
  std::thread user = Answer(GetCurrentThreadId(), other, IDOK, seen);
  std::string chosen = folder;
  const bool ok = BrowseForFolder("Choose the folder", "", chosen, nullptr);
  user.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(chosen, folder);
  EXPECT_FALSE(seen.otherWindowEnabled);
  EXPECT_TRUE(seen.errorMode & SEM_FAILCRITICALERRORS);
  EXPECT_TRUE(IsWindowEnabled(other)) << "enabled again";
  // SetErrorMode returns the mode it replaces, so 0 means the call restored the mode set above.
  EXPECT_EQ(SetErrorMode(modeBefore), 0u) << "error mode restored";
}

TEST_F(FolderPicker, CancelLeavesTheFolder) {
  ASSERT_NE(other, nullptr) << "no display";
  std::thread user = Answer(GetCurrentThreadId(), other, IDCANCEL, seen);
  std::string chosen = folder;
  // Cancel returns false and leaves chosen as it was given.
  EXPECT_FALSE(BrowseForFolder("Choose the folder", "", chosen, nullptr));
  user.join();
  EXPECT_EQ(chosen, folder);
  EXPECT_TRUE(IsWindowEnabled(other));
}

}  // namespace zarno::win32
