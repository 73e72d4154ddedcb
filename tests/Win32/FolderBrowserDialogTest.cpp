// The real folder picker, answered by a second thread as a user would.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <thread>

#include "support/TempFolder.h"
#include "Win32/FolderBrowser.h"

namespace zarno::win32 {

namespace {

struct SeenWhileOpen {
  bool otherWindowEnabled = true;
  UINT errorMode = 0;
};

BOOL CALLBACK KeepDialog(HWND window, LPARAM param) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

HWND FindDialog(DWORD threadId) {
  HWND found = nullptr;
  EnumThreadWindows(threadId, KeepDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The text of the item selected in the dialog's folder tree.
std::string SelectedItem(HWND dialog) {
  HWND tree = FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
  auto item = tree ? HTREEITEM(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)) : nullptr;
  if (!item) return {};
  char text[MAX_PATH] = {};
  TVITEMA query{};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  query.pszText = text;
  query.cchTextMax = MAX_PATH;
  SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&query));
  return text;
}

// Waits for the dialog of the thread to show the item selected, notes the
// state, then presses a button.
std::thread Answer(DWORD threadId, HWND other, const std::string& item, int button, SeenWhileOpen& seen) {
  return std::thread([=, &seen] {
    HWND dialog = nullptr;
    // An empty item: any selection will do.
    for (int i = 0; i < 6000 && !(dialog && (item.empty() || SelectedItem(dialog) == item)); ++i) {
      Sleep(10);
      dialog = FindDialog(threadId);
    }
    if (!dialog) return;
    seen.otherWindowEnabled = IsWindowEnabled(other);
    seen.errorMode = SetErrorMode(0);
    SetErrorMode(seen.errorMode);
    PostMessageA(dialog, WM_COMMAND, button, 0);
  });
}

}  // namespace

class FolderPicker : public ::testing::Test {
 protected:
  // In a new Wine prefix the first dialog below a root loses the selection it
  // asks for (the tree shows the Desktop), and every later one keeps it. One
  // dialog below the same root, opened and cancelled first, lets the tests see
  // the dialog as every later use sees it.
  static void SetUpTestSuite() {
    SeenWhileOpen ignored;
    std::thread user = Answer(GetCurrentThreadId(), nullptr, "", IDCANCEL, ignored);
    test::TempFolder temp;
    std::string folder = temp.Path().string();
    BrowseForFolder("Warm-up", temp.Path().parent_path().string(), folder, nullptr);
    user.join();
  }

  FolderPicker() {
    other = CreateWindowExA(0, "STATIC", "wizard", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
    folder = temp.Path().string();
    name = temp.Path().filename().string();
    root = temp.Path().parent_path().string();
  }
  ~FolderPicker() override { DestroyWindow(other); }

  test::TempFolder temp;
  HWND other;
  std::string folder;
  std::string name;  // the folder's item in the dialog's tree
  std::string root;  // the tree shows only what is below
  SeenWhileOpen seen;
};

TEST_F(FolderPicker, OkGivesTheFolderItOpenedOnBelowTheRoot) {
  ASSERT_NE(other, nullptr) << "no display";
  const UINT modeBefore = SetErrorMode(0);
  std::thread user = Answer(GetCurrentThreadId(), other, name, IDOK, seen);
  std::string chosen = folder;
  const bool ok = BrowseForFolder("Choose the folder", root, chosen, nullptr);
  user.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(chosen, folder);
  EXPECT_FALSE(seen.otherWindowEnabled);
  EXPECT_TRUE(seen.errorMode & SEM_FAILCRITICALERRORS);
  EXPECT_TRUE(IsWindowEnabled(other)) << "enabled again";
  EXPECT_EQ(SetErrorMode(modeBefore), 0u) << "error mode restored";
}

TEST_F(FolderPicker, CancelLeavesTheFolder) {
  ASSERT_NE(other, nullptr) << "no display";
  std::thread user = Answer(GetCurrentThreadId(), other, name, IDCANCEL, seen);
  std::string chosen = folder;
  EXPECT_FALSE(BrowseForFolder("Choose the folder", root, chosen, nullptr));
  user.join();
  EXPECT_EQ(chosen, folder);
  EXPECT_TRUE(IsWindowEnabled(other));
}

}  // namespace zarno::win32
