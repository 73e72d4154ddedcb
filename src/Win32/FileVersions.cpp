/*
 * Reads a file's fixed version block through version.dll functions looked up at run time, loading
 * and freeing the library on each call.
 */
#include "Win32/FileVersions.h"

#include <vector>

namespace zarno::win32 {

namespace {

template <typename Function>
Function Proc(HMODULE module, const char* name) {
  // Through a generic function pointer: the exported function's real type is Function.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

bool ReadFixedFileVersion(const std::string& path, VS_FIXEDFILEINFO& version) {
  HMODULE library = LoadLibraryA("version.dll");
  if (!library) return false;
  using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
  using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
  using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
  auto size = Proc<SizeFn>(library, "GetFileVersionInfoSizeA");
  auto info = Proc<InfoFn>(library, "GetFileVersionInfoA");
  auto query = Proc<QueryFn>(library, "VerQueryValueA");
  DWORD handle = 0;
  // A missing export leaves bytes at 0, which skips the read below; a file without version
  // information also gives 0.
  const DWORD bytes = size && info && query ? size(path.c_str(), &handle) : 0;
  std::vector<char> data(bytes);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root query "\\" yields a pointer into data, so the block is copied out while data is still
  // alive; the reported length must cover the whole structure.
  const bool read = bytes && info(path.c_str(), 0, bytes, data.data()) &&
                    query(data.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &length) && fixed &&
                    length >= sizeof *fixed;
  if (read) version = *fixed;
  FreeLibrary(library);
  return read;
}

}  // namespace zarno::win32
