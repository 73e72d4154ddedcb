#pragma once
// The borderless, topmost splash window. Its timer runs from creation, so
// the splash closes 9 s after the program started, however late it is shown;
// a click closes it at once. Closing destroys it; Exists() then says so.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "Imaging/Bitmap.h"

namespace zarno {

class TSplashForm {
 public:
  explicit TSplashForm(uint32_t intervalMs = 9000);
  ~TSplashForm();
  TSplashForm(const TSplashForm&) = delete;
  TSplashForm& operator=(const TSplashForm&) = delete;

  // The window's background, packed red << 16 | green << 8 | blue: what
  // transparent pixels of the picture show.
  static uint32_t BackgroundColour();

  bool Exists() const { return hwnd_ != nullptr; }
  HWND Handle() const { return hwnd_; }
  // Sizes the client area to the picture, centres the window and shows it.
  void Show(const Bitmap& picture);

  void TimerTimer();
  void ImageClick();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Draws the picture; a reduced one through its palette, selected and realised.
  void PaintTo(HDC dc);
  // True when realising the picture's palette changed the system palette.
  bool RealisePalette();
  void Close();

  HWND hwnd_ = nullptr;
  std::optional<Bitmap> picture_;
  // The colours of a picture reduced for a palette display.
  HPALETTE palette_ = nullptr;
};

}  // namespace zarno
