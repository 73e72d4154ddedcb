/*
 * Decides whether the common-controls updater must run: the Windows version is asked first, and
 * comctl32.dll's file version is read only on an old Windows 9x system.
 */
#include "Setup/SystemCheck.h"

#include <windows.h>

#include "Win32/FileVersions.h"

namespace zarno {

namespace {

// A version that cannot be read counts as new enough.
int CommonControlsMajorVersion() {
  VS_FIXEDFILEINFO version;
  return win32::ReadFixedFileVersion("comctl32.dll", version) ? int(HIWORD(version.dwFileVersionMS)) : 5;
}

}  // namespace

bool NeedsCommonControlsUpdate() {
  OSVERSIONINFOA os{};
  os.dwOSVersionInfoSize = sizeof os;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&os)) return false;
#pragma GCC diagnostic pop
  // 4.00 counts as old, since its minor version 0 is below 10, while 4.10 and 4.90 do not.
  const bool oldWindows9x =
      os.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && (os.dwMajorVersion < 4 || os.dwMinorVersion < 10);
  return oldWindows9x && CommonControlsMajorVersion() < 5;
}

}  // namespace zarno
