#pragma once
// What the screen shows of a window, for tests that read real pixels.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace zarno::test {

// The window's client area as the screen shows it, each pixel packed
// red << 16 | green << 8 | blue, row by row from the top; empty when the
// window has no client area.
std::vector<uint32_t> ClientPixels(HWND hwnd);

}  // namespace zarno::test
