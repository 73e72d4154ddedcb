#include "Win32/ProcessHardening.h"

#include <windows.h>

#include <string>

namespace zarno::win32 {

namespace {

// Loaded late by the program's common controls, by COM and by the shell's
// link object; a copy beside the program would otherwise win.
constexpr const char* kLateLoadedDlls[] = {
    "version.dll", "uxtheme.dll", "dwmapi.dll", "propsys.dll", "userenv.dll", "profapi.dll", "cryptbase.dll",
    "apphelp.dll", "clbcatq.dll", "linkinfo.dll", "ntshrui.dll", "srvcli.dll", "cscapi.dll", "shfolder.dll",
    "oleacc.dll",  "setupapi.dll", "rsaenh.dll", "sspicli.dll",
};

template <typename Function>
Function Kernel32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), name)));
}

bool IsVistaExactly() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExA(&version) && version.dwMajorVersion == 6 && version.dwMinorVersion == 0;
}

void PreloadFromSystemFolder() {
  char folder[MAX_PATH];
  const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  // A DLL this Windows does not have is simply not there; no box about it.
  const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Loading by full path is not enough: the DLLs that one imports would be
  // searched for beside the program first. The altered search starts them
  // in the system folder too.
  for (const char* dll : kLateLoadedDlls)
    LoadLibraryExA((std::string(folder, n) + "\\" + dll).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  SetErrorMode(errorMode);
}

}  // namespace

void HardenDllSearch(DllSearchRestriction restriction) {
  // Takes the current folder out of the search, where the system has this call.
  if (auto setDllDirectory = Kernel32Function<BOOL(WINAPI*)(LPCSTR)>("SetDllDirectoryA")) setDllDirectory("");
  auto setDefaultDllDirectories = Kernel32Function<BOOL(WINAPI*)(DWORD)>("SetDefaultDllDirectories");
  if (restriction == DllSearchRestriction::SystemFolderOnly && setDefaultDllDirectories)
    setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  else
    PreloadFromSystemFolder();
}

DllSearchRestriction HardenDllSearch() {
  const bool canRestrict = !IsVistaExactly() && Kernel32Function<void*>("SetDefaultDllDirectories");
  const auto restriction =
      canRestrict ? DllSearchRestriction::SystemFolderOnly : DllSearchRestriction::PreloadedFromSystem;
  HardenDllSearch(restriction);
  return restriction;
}

}  // namespace zarno::win32
