#pragma once
// A picture of a window as the screen shows it, saved as a 24-bit BMP file.
#include <windows.h>

#include <string>

namespace zarno::e2e {

// False when the window has no area on screen or the file cannot be written.
bool SaveWindowShot(HWND hwnd, const std::string& bmpPath);

}  // namespace zarno::e2e
