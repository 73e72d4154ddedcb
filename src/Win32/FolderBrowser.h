#pragma once
// The shell's folder picker, opened on the folder the user has now.
#include <windows.h>

#include <string>

namespace zarno::win32 {

// Shows the shell's folder-browse dialog (file-system folders only) with
// title as its instruction. A non-empty root limits the tree to that folder;
// a non-empty folder is selected when the dialog opens. On OK, folder becomes
// the chosen path and the result is true; on Cancel folder is unchanged.
// The thread's other windows are disabled and the system's critical-error
// boxes suppressed while the dialog is open.
bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder,
                     HWND owner = GetActiveWindow());

// Selects the folder text given as data when the dialog has initialised.
int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM param, LPARAM data);

}  // namespace zarno::win32
