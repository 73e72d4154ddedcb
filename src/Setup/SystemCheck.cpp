#include "Setup/SystemCheck.h"

#include <windows.h>

#include <vector>

namespace zarno {

namespace {

template <typename Function>
Function Proc(HMODULE module, const char* name) {
  // Through a generic function pointer: the exported function's real type is Function.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The version functions are loaded only on the old systems that need them.
int CommonControlsMajorVersion() {
  HMODULE version = LoadLibraryA("version.dll");
  if (!version) return 5;
  using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
  using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
  using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
  auto size = Proc<SizeFn>(version, "GetFileVersionInfoSizeA");
  auto info = Proc<InfoFn>(version, "GetFileVersionInfoA");
  auto query = Proc<QueryFn>(version, "VerQueryValueA");
  int major = 5;
  DWORD handle = 0;
  const DWORD bytes = size && info && query ? size("comctl32.dll", &handle) : 0;
  std::vector<char> data(bytes);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (bytes && info("comctl32.dll", 0, bytes, data.data()) &&
      query(data.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &length) && fixed)
    major = int(HIWORD(fixed->dwFileVersionMS));
  FreeLibrary(version);
  return major;
}

}  // namespace

bool NeedsCommonControlsUpdate() {
  OSVERSIONINFOA os{};
  os.dwOSVersionInfoSize = sizeof os;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&os)) return false;
#pragma GCC diagnostic pop
  const bool oldWindows9x =
      os.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && (os.dwMajorVersion < 4 || os.dwMinorVersion < 10);
  return oldWindows9x && CommonControlsMajorVersion() < 5;
}

}  // namespace zarno
