#pragma once
// The shell's special folders and item identifiers.
#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <string>

namespace zarno::win32 {

// The folder of a shell special-folder number (CSIDL) without a trailing
// backslash; empty when the shell does not know it or it is no file-system
// folder, and on a Windows before version 4.
std::string GetSpecialFolder(int32_t csidl);

// The file-system path of an item; empty when it has none.
std::string PathOfItem(LPCITEMIDLIST item);
// Gives an item identifier back to the shell's allocator.
void FreeItem(LPITEMIDLIST item);

}  // namespace zarno::win32
