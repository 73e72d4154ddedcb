/*
 * Creates a folder with the access list built from the SDDL string, or applies that list to a
 * plain folder that already exists. The descriptor is converted once and freed on every path after
 * the conversion.
 */
#include "Win32/GuardedFolders.h"

#include <windows.h>

#include <sddl.h>

#include "System/Paths.h"

namespace zarno::win32 {

uint32_t CreateGuardedFolder(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kGuardedAccess, SDDL_REVISION_1, &descriptor, nullptr))
    return GetLastError();
  SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
  const std::string folder = StripTrailingBackslash(path);
  // 0 here means the folder was created with the protection already in place.
  DWORD error = CreateDirectoryA(folder.c_str(), &security) ? 0 : GetLastError();
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    const bool plainFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                             !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    // A file or a reparse point at the path keeps ERROR_ALREADY_EXISTS as the result, so a link
    // never receives the new access list.
    if (!plainFolder)
      error = ERROR_ALREADY_EXISTS;
    else
      error = SetFileSecurityA(folder.c_str(), DACL_SECURITY_INFORMATION, descriptor) ? 0 : GetLastError();
  }
  LocalFree(descriptor);
  return error;
}

}  // namespace zarno::win32
