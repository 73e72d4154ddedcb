/*
 * FolderExists removes a final backslash before reading the attributes and accepts only a folder.
 * GetTempDir treats a failed or over-long answer as an empty string before adding the backslash.
 */
#include "Win32/Win32Paths.h"

#include <windows.h>

#include "System/Paths.h"

namespace zarno::win32 {

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(StripTrailingBackslash(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string GetTempDir() {
  char buffer[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, buffer);
  return WithTrailingBackslash(n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string());
}

}  // namespace zarno::win32
