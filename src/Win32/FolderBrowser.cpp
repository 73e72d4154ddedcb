/*
 * Runs the shell's folder picker modally. The root path is parsed into an item list, and the
 * preselected folder goes to a callback that selects it once the dialog has initialised. While the
 * dialog is open, a scope object disables the thread's other windows and silences critical-error
 * boxes. The chosen item is turned into a path, and both item lists are freed.
 */
#include "Win32/FolderBrowser.h"

#include <shlobj.h>

#include <vector>

#include "Win32/ShellFolders.h"

namespace zarno::win32 {

namespace {

// Disables the thread's enabled visible top-level windows but the dialog's
// owner (the dialog disables that one itself, and gives it the focus back)
// and suppresses critical-error boxes, both until it leaves scope.
class ModalScope {
 public:
  // The previous error mode is saved in the first member so that the destructor can restore it.
  explicit ModalScope(HWND owner) : errorMode_(SetErrorMode(SEM_FAILCRITICALERRORS)), owner_(owner) {
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(this));
  }
  ~ModalScope() {
    // Only windows that this scope disabled are enabled again, so windows that were already
    // disabled stay that way.
    for (HWND window : disabled_) EnableWindow(window, TRUE);
    SetErrorMode(errorMode_);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  static BOOL CALLBACK DisableWindow(HWND window, LPARAM param) {
    auto* scope = reinterpret_cast<ModalScope*>(param);
    if (window != scope->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      scope->disabled_.push_back(window);
    }
    return TRUE;
  }

  UINT errorMode_;
  HWND owner_;
  std::vector<HWND> disabled_;
};

LPITEMIDLIST ParseRoot(const std::string& root) {
  IShellFolder* desktop = nullptr;
  if (root.empty() || FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
  // The first call measures the text including its terminator, so wide holds the terminator that
  // ParseDisplayName reads up to.
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, root.c_str(), -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, root.c_str(), -1, wide.data(), int(wide.size()));
  LPITEMIDLIST item = nullptr;
  // Any failure yields null, which the browse dialog takes as the desktop root.
  if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &item, nullptr))) item = nullptr;
  desktop->Release();
  return item;
}

}  // namespace

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM param, LPARAM data) {
  // data is the path text set as lParam; TRUE tells the dialog that it is a path, not an item
  // list.
  if (message == BFFM_INITIALIZED) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder, HWND owner) {
  char chosen[MAX_PATH] = {};
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pidlRoot = ParseRoot(root);
  info.pszDisplayName = chosen;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  if (!folder.empty()) {
    info.lpfn = BrowseCallback;
    // The pointer stays valid because folder is not changed until the dialog has closed.
    info.lParam = reinterpret_cast<LPARAM>(folder.c_str());
  }
  LPITEMIDLIST item;
  {
    // The scope ends before the root is freed and the result handled, so the windows are enabled
    // again first.
    ModalScope modal(info.hwndOwner);
    item = SHBrowseForFolderA(&info);
  }
  // Freed whether or not a folder was chosen.
  FreeItem(const_cast<LPITEMIDLIST>(info.pidlRoot));
  if (!item) return false;
  folder = PathOfItem(item);
  FreeItem(item);
  return true;
}

}  // namespace zarno::win32
