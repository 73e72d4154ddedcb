#pragma once
// The controls with a window of their own.
#include "Win32Ui/WinControl.h"

#include <commctrl.h>

namespace zarno {

// The top-level window; its bounds are the client area's.
class FormControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Attach(HWND hwnd) { hwnd_ = hwnd; }
  void Create(HINSTANCE) override {}

 protected:
  void Update(Property property) override;
};

class PanelControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
};

class ButtonControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
  void Command(HWND, WORD code) override;
  std::string ClippedText(HDC dc) override;
};

class CheckBoxControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
  void Command(HWND, WORD code) override;
  std::string ClippedText(HDC dc) override;

 protected:
  void Update(Property property) override;
};

// One radio button per item in a frame that the parent paints.
class RadioGroupControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
  void Paint(HDC dc) override;
  bool Owns(HWND hwnd) const override;
  // The chosen item's button, as in any radio group.
  HWND FocusWindow() const override;
  void Command(HWND hwnd, WORD code) override;
  std::string ClippedText(HDC dc) override;

 protected:
  void Update(Property property) override;

 private:
  RECT ItemRect(size_t item) const;
  std::vector<HWND> buttons_;
  HINSTANCE instance_ = nullptr;
};

class ComboBoxControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
  void Command(HWND, WORD code) override;
  std::string ClippedText(HDC dc) override;

 protected:
  void Update(Property property) override;
};

class EditControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
  void Command(HWND, WORD code) override;
  HBRUSH ControlColour(HDC dc) override;

 protected:
  void Update(Property property) override;
};

class ProgressControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;

 protected:
  void Update(Property property) override;
};

// A list with a check box on each line, drawn by its owner.
class CheckListControl : public WinControl {
 public:
  using WinControl::WinControl;
  void Create(HINSTANCE instance) override;
  void Command(HWND, WORD code) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  HBRUSH ControlColour(HDC dc) override;
  // The user toggles a line's box.
  void Toggle(int line);

  // Draws the text of one line in rect, which starts right of its check box.
  std::function<void(HDC, int line, RECT rect)> OnDrawItem;

 protected:
  void Update(Property property) override;

 private:
  static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR self);
};

}  // namespace zarno
