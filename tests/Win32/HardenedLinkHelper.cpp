// Started by the tests: restricts its DLL search the way it is told, as
// Setup.exe does first thing, then creates a shortcut, which makes the shell
// load "uxtheme.dll" by name. Exit codes: 0 done, 1 no shortcut, 3 the
// "uxtheme.dll" beside the program was loaded instead of the system's.
// Usage: hardened_link_helper system-folder-only|preloaded|none <link file> <target>
#include <windows.h>

#include <cstring>
#include <string>

#include "System/Errors.h"
#include "Win32/ProcessHardening.h"
#include "Win32/ShellLinks.h"

namespace {

bool FromSystemFolder(HMODULE module) {
  char path[MAX_PATH], system[MAX_PATH];
  const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
  const UINT s = GetSystemDirectoryA(system, MAX_PATH);
  return n > s && CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, path, int(s), system, int(s)) == CSTR_EQUAL;
}

}  // namespace

int main(int argc, char** argv) {
  using zarno::win32::DllSearchRestriction;
  if (argc != 4) return 2;
  if (std::strcmp(argv[1], "none") != 0)
    zarno::win32::HardenDllSearch(std::strcmp(argv[1], "preloaded") == 0 ? DllSearchRestriction::PreloadedFromSystem
                                                                           : DllSearchRestriction::SystemFolderOnly);
  zarno::win32::ComApartment com;
  zarno::ShellLink link;
  link.linkFile = argv[2];
  link.target = argv[3];
  try {
    zarno::win32::CreateShellLink(link);
  } catch (const zarno::SetupError&) {
    return 1;
  }
  return FromSystemFolder(LoadLibraryA("uxtheme.dll")) ? 0 : 3;
}
