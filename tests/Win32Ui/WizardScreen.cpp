/*
 * Helpers for the on-screen tests. SaveWindowPicture saves what the screen shows of a window as a
 * BMP file. WindowPixels reads a client area and finds the ink box of what it drew, and TextInkBox
 * finds the same box for text drawn in a chosen font, for comparison. PressKeys, TypeCharacters
 * and ClickAt inject real input through SendInput, so callers set the focus or the foreground
 * window first. WindowPixels reads the pixels once, when it is built, so it must be built after
 * the window has settled.
 */
#include "WizardScreen.h"

#include <algorithm>
#include <fstream>

namespace zarno::test {

// The copy is taken from the screen within the window's rectangle, so anything covering the window
// shows in the picture.
void SaveWindowPicture(HWND hwnd, const std::string& file) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A positive height makes the DIB bottom-up, the row order of BMP files, so the bits can be
  // written out as they are.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // BitBlt must have finished writing the bits before they are read.
  GdiFlush();
  // Rows are padded to 4 bytes: a width of 417 gives 1251 bytes, rounded up to 1252 a row.
  const DWORD size = DWORD(((width * 3 + 3) & ~3) * height);
  // The first field is the standard BMP signature. The bits start right after the two headers, as
  // 24-bit pictures carry no colour table.
  BITMAPFILEHEADER header{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
  info.bmiHeader.biSizeImage = size;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), size);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// origin_ starts at (0, 0), and ClientToScreen turns it into the screen position of the client
// area, so At can take screen coordinates.
WindowPixels::WindowPixels(HWND hwnd) : pixels_(ClientPixels(hwnd)) {
  RECT client;
  GetClientRect(hwnd, &client);
  width_ = client.right;
  ClientToScreen(hwnd, &origin_);
}

COLORREF WindowPixels::At(int x, int y) const {
  // Rows follow each other: with origin (100, 50) and width 640, the screen point (110, 52) reads
  // element 2 * 640 + 10 = 1290. The point must lie inside the client area.
  const uint32_t pixel = pixels_[size_t(y - origin_.y) * size_t(width_) + size_t(x - origin_.x)];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

RECT WindowPixels::InkBox(const RECT& area, COLORREF background) const {
  // The box starts inside out, with left at area.right and right at area.left, so the first ink
  // pixel sets all four edges. If there is none, left < right fails and an empty RECT is returned.
  RECT box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (At(x, y) == background) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  return box.left < box.right ? box : RECT{};
}

RECT TextInkBox(const std::string& text, const char* face, int pixelHeight, bool bold) {
  // Text is drawn into a 400 by 100 bitmap, and any ink beyond those bounds is not counted.
  constexpr int kRoom = 400;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kRoom, kRoom / 4);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // A negative height asks for a character height in pixels rather than a cell height.
  HFONT font = CreateFontA(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
  HGDIOBJ oldFont = SelectObject(memory, font);
  RECT all{0, 0, kRoom, kRoom / 4};
  FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  TextOutA(memory, 0, 0, text.c_str(), int(text.size()));
  RECT box{kRoom, kRoom, 0, 0};
  for (int y = 0; y < kRoom / 4; ++y)
    for (int x = 0; x < kRoom; ++x) {
      // Any pixel that is not white counts as ink, including smoothed grey edges, as in InkBox.
      if (GetPixel(memory, x, y) == RGB(255, 255, 255)) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  SelectObject(memory, oldFont);
  DeleteObject(font);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return box.left < box.right ? box : RECT{};
}

namespace {

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  // The scan code is filled in along with the virtual key, so a receiver that reads either one
  // sees the key.
  input.ki.wScan = WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Send(std::vector<INPUT> inputs) { SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

// Every event goes in one SendInput call, so no other input falls between them, and Shift is held
// around all the keys.
void PressKeys(std::initializer_list<WORD> keys, bool shift) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(Key(VK_SHIFT, false));
  for (WORD key : keys) {
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
  }
  if (shift) inputs.push_back(Key(VK_SHIFT, true));
  Send(std::move(inputs));
}

void TypeCharacters(const std::string& text) {
  std::vector<INPUT> inputs;
  for (char c : text)
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE, wScan carries the character itself. Going through unsigned char
      // makes bytes above 127 give code points 128 to 255 instead of sign-extending.
      input.ki.wScan = WORD(static_cast<unsigned char>(c));
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  Send(std::move(inputs));
}

void ClickAt(POINT screen) {
  // Absolute input spans 0 to 65535 across the primary screen: on a screen 1024 wide, x = 512
  // gives MulDiv(512, 65535, 1023) = 32800.
  const LONG x = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  const LONG y = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  std::vector<INPUT> inputs;
  // The move, press and release go at the same point in one batch.
  for (DWORD flags : {DWORD(MOUSEEVENTF_MOVE), DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(input);
  }
  Send(std::move(inputs));
}

}  // namespace zarno::test
