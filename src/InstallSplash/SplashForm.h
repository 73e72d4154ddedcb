#pragma once
// The borderless, topmost splash window. Its timer runs from creation, so
// the splash closes 9 s after the program started, however late it is shown;
// a click closes it at once. Closing destroys it; Exists() then says so.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "Imaging/Bitmap.h"

namespace zarno {

class TSplashForm {
 public:
  explicit TSplashForm(uint32_t intervalMs = 9000);
  ~TSplashForm();
  TSplashForm(const TSplashForm&) = delete;
  TSplashForm& operator=(const TSplashForm&) = delete;

  bool Exists() const { return hwnd_ != nullptr; }
  HWND Handle() const { return hwnd_; }
  // Sizes the client area to the picture, centres the window and shows it.
  void Show(const Bitmap& picture);

  void TimerTimer();
  void ImageClick();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Close();

  HWND hwnd_ = nullptr;
  UINT_PTR timer_ = 0;
  std::vector<uint8_t> bmp_;  // the picture as a BMP file image
};

}  // namespace zarno
