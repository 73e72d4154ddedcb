/*
 * Returns the system hand cursor, or the program's own cursor resource when the system gives none.
 */
#include "Win32/Cursors.h"

namespace zarno::win32 {

HCURSOR HandCursor() { return HandCursorOr(LoadCursor(nullptr, IDC_HAND)); }

HCURSOR HandCursorOr(HCURSOR systemHand) {
  return systemHand ? systemHand : LoadCursorA(GetModuleHandleA(nullptr), kHandCursorResource);
}

}  // namespace zarno::win32
