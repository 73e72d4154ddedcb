/*
 * Shows a borderless, topmost popup window that draws one picture centred on the screen and
 * destroys itself when its timer fires or when it is clicked. The constructor creates the hidden
 * window and starts the timer at once. Show can come later, and more than once, to size the window
 * to a new picture and reveal it. WindowProc finds the object through the window's user data and
 * passes it the timer, click, paint and palette messages. Close clears hwnd_ before destroying the
 * window. After that, Show and Close do nothing and Exists is false, while the destructor still
 * frees the palette.
 */
#include "InstallSplash/SplashForm.h"

#include <vector>

#include "Win32/Cursors.h"

namespace zarno {

namespace {

constexpr char kClassName[] = "TSplashForm";
constexpr UINT_PTR kTimerId = 1;
constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;

// The static flag registers the class on first use only. The class's procedure is DefWindowProcA;
// each window swaps in WindowProc after it is created.
void RegisterClassOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = win32::HandCursor();
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
  registered = true;
}

// LOGPALETTE declares a one-entry array, so the block is sized for the header plus every colour;
// 0x300 is the palette version that GDI expects.
HPALETTE CreatePicturePalette(const std::vector<uint32_t>& colours) {
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = WORD(colours.size());
  for (size_t i = 0; i < colours.size(); ++i)
    logical->palPalEntry[i] = {RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i]), 0};
  return CreatePalette(logical);
}

}  // namespace

// User data is set before the procedure is swapped, so WindowProc always finds its object.
// Messages sent during CreateWindowExA go to DefWindowProcA. The timer starts here, so the
// interval counts from construction, not from Show. The 555 by 393 size is replaced when Show
// sizes the window to the picture.
TSplashForm::TSplashForm(uint32_t intervalMs) {
  RegisterClassOnce();
  hwnd_ = CreateWindowExA(kExStyle, kClassName, "", kStyle, 0, 0, 555, 393, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
  SetTimer(hwnd_, kTimerId, intervalMs, nullptr);
}

// The window is destroyed before its palette is deleted.
TSplashForm::~TSplashForm() {
  Close();
  if (palette_) DeleteObject(palette_);
}

// Repacks the system colour, e.g. red 212, green 208, blue 200 becomes 0xD4D0C8.
uint32_t TSplashForm::BackgroundColour() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return PackColor(GetRValue(face), GetGValue(face), GetBValue(face));
}

// Because hwnd_ is cleared first, a Close reached again while the window is being destroyed
// returns at once.
void TSplashForm::Close() {
  if (!hwnd_) return;
  HWND hwnd = hwnd_;
  hwnd_ = nullptr;
  KillTimer(hwnd, kTimerId);
  DestroyWindow(hwnd);
}

void TSplashForm::Show(const Bitmap& picture) {
  if (!hwnd_) return;
  picture_ = picture;
  if (palette_) DeleteObject(palette_);
  // Only an 8-bit indexed picture gets a palette. Any earlier palette is deleted first, so
  // repeated Show calls keep at most one.
  palette_ = picture.Format() == PixelFormat::Indexed8 ? CreatePicturePalette(picture.Palette()) : nullptr;
  RECT rect{0, 0, picture.Width(), picture.Height()};
  // Grows the rectangle by whatever frame the styles add, so the client area matches the picture.
  AdjustWindowRectEx(&rect, kStyle, FALSE, kExStyle);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Centres the window, e.g. a window 555 wide on a screen 1024 wide gets x = (1024 - 555) / 2 =
  // 234.
  SetWindowPos(hwnd_, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_SHOWWINDOW);
  InvalidateRect(hwnd_, nullptr, TRUE);  // a new picture in a window that may have been shown before
  UpdateWindow(hwnd_);
}

void TSplashForm::TimerTimer() { Close(); }

void TSplashForm::ImageClick() {
  KillTimer(hwnd_, kTimerId);
  Close();
}

// Selects and realises the palette in a temporary DC, then puts back the old one. The window is
// redrawn only when entries of the system palette changed, and that is what it returns.
bool TSplashForm::RealisePalette() {
  if (!palette_) return false;
  HDC dc = GetDC(hwnd_);
  HPALETTE old = SelectPalette(dc, palette_, FALSE);
  const UINT changed = RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ReleaseDC(hwnd_, dc);
  if (changed) InvalidateRect(hwnd_, nullptr, TRUE);
  return changed != 0;
}

// Each paint encodes the picture as BMP again and draws all its rows from the pixel bits at
// bfOffBits. The palette is selected and realised in the paint DC, then deselected, so the DC is
// handed back as it came.
void TSplashForm::PaintTo(HDC dc) {
  if (!picture_ || picture_->Empty()) return;
  HPALETTE old = palette_ ? SelectPalette(dc, palette_, FALSE) : nullptr;
  if (palette_) RealizePalette(dc);
  const std::vector<uint8_t> bmp = picture_->SaveToBmp();
  const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(bmp.data());
  const auto* info = reinterpret_cast<const BITMAPINFO*>(bmp.data() + sizeof(BITMAPFILEHEADER));
  SetDIBitsToDevice(dc, 0, 0, DWORD(picture_->Width()), DWORD(picture_->Height()), 0, 0, 0,
                    UINT(picture_->Height()), bmp.data() + file->bfOffBits, info, DIB_RGB_COLORS);
  if (palette_) SelectPalette(dc, old, FALSE);
}

// Messages that arrive before the user data is set, and unhandled ones, go to DefWindowProcA.
// WM_PALETTECHANGED caused by this window is ignored, so that realising does not start another
// round.
LRESULT CALLBACK TSplashForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TSplashForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self) {
    switch (message) {
      case WM_TIMER:
        self->TimerTimer();
        return 0;
      case WM_LBUTTONDOWN:
        self->ImageClick();
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        self->PaintTo(BeginPaint(hwnd, &ps));
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_PRINTCLIENT:
        self->PaintTo(HDC(wParam));
        return 0;
      case WM_QUERYNEWPALETTE:
        return self->RealisePalette();
      case WM_PALETTECHANGED:
        if (HWND(wParam) != hwnd) self->RealisePalette();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace zarno
