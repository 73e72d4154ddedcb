/*
 * Resolves entry points of comctl32 and msimg32 at run time. Each wrapper looks its function up
 * once, in a function-local static, and calls it when found. When the function is missing, the
 * wrapper reports failure or falls back to a plain equivalent. Each DLL handle is also loaded only
 * once and kept for the life of the process.
 */
#include "Win32/SystemDlls.h"

#include <string>

namespace zarno::win32 {

namespace {

template <typename Function>
Function Find(HMODULE module, const char* name) {
  // A null module, meaning the DLL did not load, gives a null pointer without calling
  // GetProcAddress. The cast through void* converts FARPROC to the wanted function type.
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// By name: the manifest's side-by-side version 6 comes before any folder.
HMODULE CommonControls() {
  static HMODULE module = LoadLibraryA("comctl32.dll");
  return module;
}

HMODULE Msimg32() {
  static HMODULE module = [] {
    char folder[MAX_PATH];
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    // The full system-folder path keeps LoadLibraryA from searching other folders. A zero result,
    // or one of MAX_PATH or more because the buffer was too small, gives no module.
    return n > 0 && n < MAX_PATH ? LoadLibraryA((std::string(folder, n) + "\\msimg32.dll").c_str()) : nullptr;
  }();
  return module;
}

}  // namespace

bool InitCommonControls(DWORD classes) {
  // The static keeps the lookup result from the first call, so a missing function stays null and
  // every later call returns false.
  static auto init = Find<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(CommonControls(), "InitCommonControlsEx");
  INITCOMMONCONTROLSEX controls{sizeof controls, classes};
  return init && init(&controls);
}

BOOL SubclassWindow(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  static auto set = Find<decltype(&SetWindowSubclass)>(CommonControls(), "SetWindowSubclass");
  return set && set(hwnd, procedure, id, data);
}

BOOL UnsubclassWindow(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id) {
  static auto remove = Find<decltype(&RemoveWindowSubclass)>(CommonControls(), "RemoveWindowSubclass");
  return remove && remove(hwnd, procedure, id);
}

LRESULT DefaultSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static auto next = Find<decltype(&DefSubclassProc)>(CommonControls(), "DefSubclassProc");
  return next ? next(hwnd, message, wParam, lParam) : DefWindowProcA(hwnd, message, wParam, lParam);
}

BOOL TransparentCopy(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, UINT transparentColour) {
  static auto blt = Find<decltype(&TransparentBlt)>(Msimg32(), "TransparentBlt");
  if (blt) return blt(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, transparentColour);
  return BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
}

}  // namespace zarno::win32
