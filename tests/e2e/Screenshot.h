#pragma once
// A picture of a window as the screen shows it, saved as a 24-bit BMP file.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zarno::e2e {

// The window's client area as the screen shows it, each pixel packed
// red << 16 | green << 8 | blue, row by row from the top.
std::vector<uint32_t> ClientPixels(HWND hwnd);

// False when the window has no area on screen or the file cannot be written.
bool SaveWindowShot(HWND hwnd, const std::string& bmpPath);

}  // namespace zarno::e2e
