/*
 * Declares the controls that have no window of their own: each Create does nothing, so the handle
 * stays null, Painted() is true, and the parent draws the control through Paint within PaintArea.
 */
#pragma once
// The controls without a window of their own.
#include "Win32Ui/WinControl.h"

namespace zarno {

class LabelControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE) override {}
  void Paint(HDC dc) override;
  RECT PaintArea(HDC dc) override;
  std::string ClippedText(HDC dc) override;

 protected:
  void Update(Property property) override;

 private:
  UINT Format() const;
  // The area last painted or measured, which Update invalidates before the caption changes.
  RECT painted_{};
};

class BevelControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE) override {}
  void Paint(HDC dc) override;
};

class ImageControl : public WinControl {
 public:
  using WinControl::WinControl;
  ~ImageControl() override;
  void Create(HINSTANCE) override {}
  void Paint(HDC dc) override;
  // Takes ownership of the bitmap.
  void SetBitmap(HBITMAP bitmap);
  void SetTransparent(bool transparent);

 private:
  HBITMAP bitmap_ = nullptr;
  bool transparent_ = style_.transparent;
};

}  // namespace zarno
