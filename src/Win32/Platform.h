#pragma once
// What kind of Windows the program runs on and whether its user is an
// administrator.
#include <cstdint>

#include "System/SystemServices.h"

namespace zarno::win32 {

// Determined by the first call, which the program makes before it creates a
// window, and fixed from then on.
const PlatformFlags& StartupPlatform();

bool DetectIsNT();
bool DetectIsVista();
bool DetectIsAdmin();
// The system's major version number (4 for Windows 95 and NT 4).
uint32_t MajorVersion();

}  // namespace zarno::win32
