#include "Win32/Win32Paths.h"

#include <windows.h>

namespace zarno::win32 {

std::string StripTrailingBackslash(std::string_view path) {
  if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':')
    path.remove_suffix(1);
  return std::string(path);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(StripTrailingBackslash(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WithTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

std::string GetTempDir() {
  char buffer[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, buffer);
  return WithTrailingBackslash(n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string());
}

}  // namespace zarno::win32
