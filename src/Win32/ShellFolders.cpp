/*
 * Turns a CSIDL into a path. GetSpecialFolder asks the shell for the folder's item identifier,
 * reads that identifier's file-system path with PathOfItem, then gives the identifier back to the
 * shell's allocator with FreeItem.
 */
#include "Win32/ShellFolders.h"

#include "Win32/Platform.h"

namespace zarno::win32 {

std::string PathOfItem(LPCITEMIDLIST item) {
  char path[MAX_PATH];
  return SHGetPathFromIDListA(item, path) ? std::string(path) : std::string();
}

void FreeItem(LPITEMIDLIST item) {
  IMalloc* allocator = nullptr;
  if (!item || FAILED(SHGetMalloc(&allocator))) return;
  allocator->Free(item);
  allocator->Release();
}

std::string GetSpecialFolder(int32_t csidl) {
  if (MajorVersion() < 4) return {};
  LPITEMIDLIST item = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &item)) || !item) return {};
  std::string path = PathOfItem(item);
  FreeItem(item);
  return path;
}

}  // namespace zarno::win32
