#pragma once
// The hand cursor over what a click opens or closes. Windows 95 and NT 4 have
// none; the program then uses its own "HANDCURSOR" resource.
#include <windows.h>

namespace zarno::win32 {

inline constexpr char kHandCursorResource[] = "HANDCURSOR";

HCURSOR HandCursor();
// The system's hand when it has one (not null), else the program's own.
HCURSOR HandCursorOr(HCURSOR systemHand);

}  // namespace zarno::win32
