#pragma once
// Thin wrappers that realize the controls of the portable model as Win32
// windows. Each observes its model control and mirrors every change; what the
// user does goes back into the model and then to the handler set on the
// wrapper. Labels, bevels and pictures have no window of their own: their
// parent paints them, beneath its windowed children.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls/Control.h"
#include "Wizard/WizardDesign.h"

namespace zarno {

COLORREF ToColorRef(Colour colour);

class WinControl : public ControlObserver {
 public:
  WinControl(Control& model, const ControlStyle& style, WinControl* parent, int id);
  ~WinControl() override;
  WinControl(const WinControl&) = delete;
  WinControl& operator=(const WinControl&) = delete;

  Control& Model() { return model_; }
  const ControlStyle& Style() const { return style_; }
  WinControl* Parent() const { return parent_; }
  int Id() const { return id_; }
  // Null for the controls that their parent paints.
  HWND Handle() const { return hwnd_; }
  // Whether this wrapper owns the window (its own or a part such as a radio button).
  virtual bool Owns(HWND hwnd) const { return hwnd && hwnd == hwnd_; }
  bool Painted() const { return hwnd_ == nullptr; }
  // The window that takes the keyboard when the Tab key reaches this control.
  virtual HWND FocusWindow() const { return hwnd_; }

  // Creates the window (if the kind has one) on the parent's window.
  virtual void Create(HINSTANCE instance) = 0;
  // Painted controls draw themselves on their parent's device context,
  // within their area (a label that sizes itself to its text differs from its bounds).
  virtual void Paint(HDC) {}
  virtual RECT PaintArea(HDC) { return Rect(); }
  // A notification (WM_COMMAND code) from one of this wrapper's windows.
  virtual void Command(HWND, WORD) {}
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}
  // WM_CTLCOLOR*: sets the colours and returns the background brush, or null for the default.
  virtual HBRUSH ControlColour(HDC dc);

  Colour TextColour() const;
  Colour BackgroundColour() const;
  HFONT FontHandle();
  // The font at this size and style, in the model's face.
  HFONT FontWith(bool bold);
  RECT Rect() const;
  // The nearest ancestor with a window.
  HWND ParentWindow() const;
  // Where the control's text would need more room than it has: empty when it fits.
  virtual std::string ClippedText(HDC) { return {}; }

  // The controls on this one, in declaration order.
  void AddChild(WinControl* child) { children_.push_back(child); }
  const std::vector<WinControl*>& Children() const { return children_; }
  // Paints the visible painted children, the later ones over the earlier.
  void PaintChildren(HDC dc);

  std::function<void()> OnClick, OnChange, OnClickCheck, OnExit;

  void PropertyChanged(Control& control, Property property) override;

 protected:
  virtual void Update(Property property);
  void CreateWindowFor(HINSTANCE instance, const char* windowClass, DWORD style, DWORD exStyle,
                       const std::string& text);
  // Runs a handler unless the model change came from the program.
  void Fire(const std::function<void()>& handler) {
    if (handler) handler();
  }
  void InvalidateOnParent(const RECT& rect);

  Control& model_;
  const ControlStyle& style_;
  WinControl* parent_;
  int id_;
  HWND hwnd_ = nullptr;
  // True while the window is being made to show the model, so that the
  // notifications this causes are not taken for the user's doing.
  bool updating_ = false;

 private:
  void ResetFonts();

  HFONT font_ = nullptr, boldFont_ = nullptr;
  std::vector<WinControl*> children_;
};

// The wrapper for the control's kind.
std::unique_ptr<WinControl> MakeWinControl(Control& model, const ControlStyle& style, WinControl* parent, int id);

// Registers the window classes of panels and painted controls once.
void RegisterControlClasses(HINSTANCE instance);
inline constexpr char kPanelClass[] = "TPanel";

// The wrapper a panel or form window belongs to (kept in its user data).
WinControl* WrapperOf(HWND hwnd);

}  // namespace zarno
