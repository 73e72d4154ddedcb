#include "InstallSplash/SplashForm.h"

namespace zarno {

namespace {

constexpr char kClassName[] = "TSplashForm";
constexpr UINT_PTR kTimerId = 1;

void RegisterClassOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
  registered = true;
}

}  // namespace

TSplashForm::TSplashForm(uint32_t intervalMs) {
  RegisterClassOnce();
  hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 555, 393, nullptr,
                          nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
  timer_ = SetTimer(hwnd_, kTimerId, intervalMs, nullptr);
}

TSplashForm::~TSplashForm() { Close(); }

void TSplashForm::Close() {
  if (!hwnd_) return;
  HWND hwnd = hwnd_;
  hwnd_ = nullptr;
  KillTimer(hwnd, kTimerId);
  DestroyWindow(hwnd);
}

void TSplashForm::Show(const Bitmap& picture) {
  if (!hwnd_) return;
  bmp_ = picture.SaveToBmp();
  RECT rect{0, 0, picture.Width(), picture.Height()};
  AdjustWindowRectEx(&rect, WS_POPUP, FALSE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  SetWindowPos(hwnd_, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_SHOWWINDOW);
  UpdateWindow(hwnd_);
}

void TSplashForm::TimerTimer() { Close(); }

void TSplashForm::ImageClick() {
  KillTimer(hwnd_, kTimerId);
  Close();
}

void TSplashForm::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (bmp_.size() > sizeof(BITMAPFILEHEADER)) {
    const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(bmp_.data());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bmp_.data() + sizeof(BITMAPFILEHEADER));
    const LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    SetDIBitsToDevice(dc, 0, 0, info->bmiHeader.biWidth, height, 0, 0, 0, height, bmp_.data() + file->bfOffBits,
                      info, DIB_RGB_COLORS);
  }
  EndPaint(hwnd_, &ps);
}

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
      case WM_PAINT:
        self->Paint();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace zarno
