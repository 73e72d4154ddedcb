// Started by the tests: restricts its DLL search the way it is told, as
// Setup.exe does first thing, then creates a shortcut, which makes the shell
// load "uxtheme.dll" by name. Exit codes: 0 done, 1 no shortcut, 3 the
// "uxtheme.dll" beside the program was loaded instead of the system's, 4 some
// other DLL beside the program was loaded, as one that a system DLL imports.
// Usage: hardened_link_helper system-folder-only|preloaded|none <link file> <target>
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <string>

#include "System/Errors.h"
#include "Win32/ProcessHardening.h"
#include "Win32/ShellLinks.h"

namespace {

bool SameText(const char* a, int aLength, const char* b, int bLength) {
  return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a, aLength, b, bLength) == CSTR_EQUAL;
}

bool FromSystemFolder(HMODULE module) {
  char path[MAX_PATH], system[MAX_PATH];
  const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
  const UINT s = GetSystemDirectoryA(system, MAX_PATH);
  return n > s && SameText(path, int(s), system, int(s));
}

// Whether a module other than the program itself came from the program's folder.
bool LoadedFromOwnFolder() {
  char program[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  const std::string folder(program, std::string(program, n).rfind('\\') + 1);
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  bool found = false;
  for (bool more = Module32First(snapshot, &module); more && !found; more = Module32Next(snapshot, &module)) {
    const std::string path = module.szExePath;
    found = path.size() > folder.size() && path.find('\\', folder.size()) == std::string::npos &&
            SameText(path.c_str(), int(folder.size()), folder.c_str(), int(folder.size())) &&
            !SameText(path.c_str(), int(path.size()), program, int(n));
  }
  CloseHandle(snapshot);
  return found;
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
  if (!FromSystemFolder(LoadLibraryA("uxtheme.dll"))) return 3;
  return LoadedFromOwnFolder() ? 4 : 0;
}
