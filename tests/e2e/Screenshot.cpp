/*
 * Captures a window by copying its screen rectangle into a memory bitmap, reading that back as
 * 24-bit bottom-up rows, and writing the file header, the info header and the rows as a BMP.
 * Because the copy is taken from the screen, anything covering the window shows in the picture.
 */
#include "Screenshot.h"

#include <fstream>
#include <vector>

namespace zarno::e2e {

bool SaveWindowShot(HWND hwnd, const std::string& bmpPath) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return false;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  // Repaints the window and its children first, so the copy shows current content rather than
  // stale pixels.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as BMP files store rows
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Each row is padded to a multiple of four bytes. A width of 101 gives 303 bytes, rounded up to
  // 304.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(size_t(stride) * size_t(height));
  const int rows = GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(),
                             reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // The GDI objects are released before this check, so a failed read does not keep them.
  if (rows != height) return false;

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  // The file size counts both headers plus the padded pixel rows.
  file.bfSize = DWORD(file.bfOffBits + pixels.size());
  header.biSizeImage = DWORD(pixels.size());
  std::ofstream out(bmpPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(pixels.data(), std::streamsize(pixels.size()));
  return bool(out);
}

}  // namespace zarno::e2e
