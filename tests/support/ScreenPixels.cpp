/*
 * Copies what the screen shows of a window's client area into a top-down 32-bit DIB section, then
 * returns those pixels as colour values. Every GDI object it takes is released before returning.
 */
#include "support/ScreenPixels.h"

namespace zarno::test {

std::vector<uint32_t> ClientPixels(HWND hwnd) {
  RECT client;
  POINT origin{0, 0};
  // If either call fails, the result is empty. The client rectangle starts at 0,0, so right and
  // bottom are the width and height.
  if (!GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin)) return {};
  const int width = client.right, height = client.bottom;
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so the rows come out from the top.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<uint32_t> pixels;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen at the client origin, so anything covering the window is read as
    // well.
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    // GDI may batch drawing; flushing makes the copied bits present in memory before they are
    // read.
    GdiFlush();
    const auto* shown = static_cast<const uint32_t*>(bits);
    pixels.assign(shown, shown + size_t(width) * size_t(height));
    // The top byte of a BI_RGB pixel carries no colour. The low three bytes sit blue, green, red
    // in memory, which reads as red << 16 | green << 8 | blue.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace zarno::test
