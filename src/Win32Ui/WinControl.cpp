/*
 * Implements the base wrapper. It becomes its model control's observer when constructed and stops
 * observing when destroyed, takes colours and fonts from its parent when it has none of its own,
 * and creates child windows on the nearest ancestor that has a window. Each property change from
 * the model reaches Update through PropertyChanged, which keeps updating_ set for the whole call
 * so that subclasses can ignore the notifications their own window changes cause. Painted controls
 * answer updates by invalidating their area on the parent.
 */
#include "Win32Ui/WinControl.h"

namespace zarno {

COLORREF ToColorRef(Colour colour) { return COLORREF(colour); }

WinControl::WinControl(Control& model, const ControlStyle& style, WinControl* parent, int id)
    : model_(model), style_(style), parent_(parent), id_(id) {
  model_.SetObserver(this);
}

WinControl::~WinControl() {
  model_.SetObserver(nullptr);
  ResetFonts();
}

// clSameAsParent inherits the parent's colour; a root control without a colour of its own falls
// back to navy text and a silver background.
Colour WinControl::TextColour() const {
  if (style_.textColour != clSameAsParent) return style_.textColour;
  return parent_ ? parent_->TextColour() : clNavy;
}

Colour WinControl::BackgroundColour() const {
  if (style_.background != clSameAsParent) return style_.background;
  return parent_ ? parent_->BackgroundColour() : clSilver;
}

// Each weight is created once and cached; a control without its own font uses its parent's handle
// without storing it, so ResetFonts never deletes a font the parent owns.
HFONT WinControl::FontWith(bool bold) {
  HFONT& font = bold ? boldFont_ : font_;
  if (font) return font;
  const zarno::Font* model = model_.Font();
  const zarno::Font fallback{"Arial", 8, kDefaultCharset};
  if (!model && parent_) return parent_->FontWith(bold);
  if (!model) model = &fallback;
  HDC screen = GetDC(nullptr);
  // Points become pixels at the screen's DPI, negative so that they give the character height: 8
  // points at 96 DPI is -MulDiv(8, 96, 72), which is -11.
  const int height = -MulDiv(model->size, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, style_.italic, FALSE, FALSE, model->charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     model->name.c_str());
  return font;
}

HFONT WinControl::FontHandle() { return FontWith(style_.bold); }

RECT WinControl::Rect() const {
  const Bounds& b = model_.Bounds();
  return {b.left, b.top, b.left + b.width, b.top + b.height};
}

HWND WinControl::ParentWindow() const {
  for (WinControl* p = parent_; p; p = p->parent_)
    if (p->hwnd_) return p->hwnd_;
  return nullptr;
}

HBRUSH WinControl::ControlColour(HDC dc) {
  SetTextColor(dc, ToColorRef(TextColour()));
  SetBkColor(dc, ToColorRef(BackgroundColour()));
  // Only a white background gets a white brush; every other colour gets the button-face brush,
  // even though the background colour set on the DC may differ from it.
  return BackgroundColour() == clWhite ? HBRUSH(GetStockObject(WHITE_BRUSH)) : GetSysColorBrush(COLOR_BTNFACE);
}

void WinControl::CreateWindowFor(HINSTANCE instance, const char* windowClass, DWORD style, DWORD exStyle,
                                 const std::string& text) {
  const RECT r = Rect();
  if (model_.Visible()) style |= WS_VISIBLE;
  if (!model_.Enabled()) style |= WS_DISABLED;
  // The window's parent is the nearest windowed ancestor, so controls placed on painted containers
  // still land on a real window; id_ becomes the control ID that WM_COMMAND reports.
  hwnd_ = CreateWindowExA(exStyle, windowClass, text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, ParentWindow(), HMENU(INT_PTR(id_)), instance, nullptr);
  SendMessageA(hwnd_, WM_SETFONT, WPARAM(FontHandle()), FALSE);
}

void WinControl::InvalidateOnParent(const RECT& rect) {
  if (HWND parent = ParentWindow()) InvalidateRect(parent, &rect, TRUE);
}

void WinControl::PropertyChanged(Control&, Property property) {
  updating_ = true;
  try {
    // updating_ is cleared on both the normal and the exception path, so a throwing Update cannot
    // leave later user notifications muted.
    Update(property);
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void WinControl::ResetFonts() {
  if (font_) DeleteObject(font_);
  if (boldFont_) DeleteObject(boldFont_);
  font_ = boldFont_ = nullptr;
}

void WinControl::PaintChildren(HDC dc) {
  for (WinControl* child : children_) {
    // Windowed children and hidden ones are skipped; each painted child is clipped to its paint
    // area, and restoring the DC keeps that clip from reaching the next child.
    if (!child->Painted() || !child->Model().Visible()) continue;
    const int saved = SaveDC(dc);
    const RECT r = child->PaintArea(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    child->Paint(dc);
    RestoreDC(dc, saved);
  }
}

void WinControl::Update(Property property) {
  // The cached fonts go first so that FontHandle below creates them again from the new model font.
  if (property == Property::Font) ResetFonts();
  if (!hwnd_) {
    // A control without a window can only be redrawn, so the parent is invalidated over its bounds
    // whatever changed.
    InvalidateOnParent(Rect());
    return;
  }
  switch (property) {
    case Property::Caption: SetWindowTextA(hwnd_, model_.Caption().c_str()); break;
    case Property::Visible: ShowWindow(hwnd_, model_.Visible() ? SW_SHOW : SW_HIDE); break;
    case Property::Enabled: EnableWindow(hwnd_, model_.Enabled()); break;
    case Property::Font:
      SendMessageA(hwnd_, WM_SETFONT, WPARAM(FontHandle()), TRUE);
      break;
    case Property::Bounds: {
      const RECT r = Rect();
      MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      break;
    }
    default: break;
  }
}

// Reads the pointer that PanelControl::Create stores in GWLP_USERDATA; a window that never had one
// set gives null.
WinControl* WrapperOf(HWND hwnd) { return reinterpret_cast<WinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

}  // namespace zarno
