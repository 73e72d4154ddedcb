#pragma once
// The functions of the two DLLs the program needs that are not on the
// system's list of known DLLs (common controls and msimg32). They are looked
// up once the DLL search is restricted rather than imported, because the
// loader resolves imports before the program's first instruction, searching
// the program's own folder first.
#include <windows.h>

#include <commctrl.h>

namespace zarno::win32 {

bool InitCommonControls(DWORD classes);
BOOL SubclassWindow(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL UnsubclassWindow(HWND hwnd, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT DefaultSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// TransparentBlt; a plain copy where msimg32 cannot be had.
BOOL TransparentCopy(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, UINT transparentColour);

}  // namespace zarno::win32
