// Labels, bevels and pictures: drawn by their parent window.
#include "Win32Ui/PaintedControls.h"

#include "Win32/SystemDlls.h"

namespace zarno {

// Tabs are always expanded, and the text is left-aligned unless the style asks for Center or
// Right; word wrap applies only when the style sets it.
UINT LabelControl::Format() const {
  UINT format = DT_EXPANDTABS;
  if (style_.wordWrap) format |= DT_WORDBREAK;
  if (style_.align == TextAlign::Center) format |= DT_CENTER;
  if (style_.align == TextAlign::Right) format |= DT_RIGHT;
  return format;
}

// Only autosize labels differ from their bounds: the text is measured with DT_CALCRECT in the
// label's font and the area takes the text's width and height.
RECT LabelControl::PaintArea(HDC dc) {
  RECT r = Rect();
  if (!style_.autoSize) return r;
  HGDIOBJ old = SelectObject(dc, FontHandle());
  RECT text{0, 0, 0, 0};
  DrawTextA(dc, model_.Caption().c_str(), -1, &text, Format() | DT_CALCRECT);
  SelectObject(dc, old);
  // A right-aligned label keeps its right edge and grows to the left: with bounds from 10 to 110
  // and text 40 wide, the area runs from 70 to 110; otherwise the left edge stays fixed.
  if (style_.align == TextAlign::Right)
    r.left = r.right - text.right;
  else
    r.right = r.left + text.right;
  r.bottom = r.top + text.bottom;
  return r;
}

void LabelControl::Paint(HDC dc) {
  RECT r = PaintArea(dc);
  HGDIOBJ old = SelectObject(dc, FontHandle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(TextColour()));
  DrawTextA(dc, model_.Caption().c_str(), -1, &r, Format());
  SelectObject(dc, old);
  painted_ = r;
}

// The label has no window, so a screen DC is used to measure the new area; the parent is
// invalidated over the old area and then over the new one.
void LabelControl::Update(Property property) {
  // The text may have needed more room than the new one: clear both areas.
  InvalidateOnParent(painted_);
  HDC dc = GetDC(nullptr);
  painted_ = PaintArea(dc);
  ReleaseDC(nullptr, dc);
  WinControl::Update(property);
  InvalidateOnParent(painted_);
}

// Returns the caption when it does not fit and an empty string when it does.
std::string LabelControl::ClippedText(HDC dc) {
  const std::string& text = model_.Caption();
  if (text.empty()) return {};
  // An autosize label counts as clipped only when its measured area runs past the left or right
  // edge of its parent's width.
  if (style_.autoSize) {
    const RECT area = PaintArea(dc);
    const Bounds& room = parent_->Model().Bounds();
    return area.left < 0 || area.right > room.width ? text : std::string();
  }
  const RECT bounds = Rect();
  // Otherwise the text is measured at the label's own width (wrapped if the style wraps) and is
  // clipped when it needs more width or height than the bounds give.
  RECT needed{0, 0, bounds.right - bounds.left, 0};
  HGDIOBJ old = SelectObject(dc, FontHandle());
  DrawTextA(dc, text.c_str(), -1, &needed, Format() | DT_CALCRECT);
  SelectObject(dc, old);
  if (needed.right <= bounds.right - bounds.left && needed.bottom <= bounds.bottom - bounds.top) return {};
  return text;
}

void BevelControl::Paint(HDC dc) {
  RECT r = Rect();
  DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
}

ImageControl::~ImageControl() {
  if (bitmap_) DeleteObject(bitmap_);
}

void ImageControl::SetBitmap(HBITMAP bitmap) {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  InvalidateOnParent(Rect());
}

void ImageControl::SetTransparent(bool transparent) {
  transparent_ = transparent;
  InvalidateOnParent(Rect());
}

// A transparent picture leaves out the colour of its bottom-left pixel.
void ImageControl::Paint(HDC dc) {
  if (!bitmap_) return;
  BITMAP info{};
  // The bitmap's pixel size comes from the GDI object, not from the control's bounds.
  GetObjectA(bitmap_, sizeof info, &info);
  const RECT r = Rect();
  int x = r.left, y = r.top;
  // Centring splits the free room equally on each side; a picture larger than its area gets
  // negative offsets and overhangs it on both sides.
  if (style_.align == TextAlign::Center) {
    x += (r.right - r.left - info.bmWidth) / 2;
    y += (r.bottom - r.top - info.bmHeight) / 2;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap_);
  if (transparent_)
    win32::TransparentCopy(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, info.bmWidth, info.bmHeight,
                   GetPixel(memory, 0, info.bmHeight - 1));
  else
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace zarno
