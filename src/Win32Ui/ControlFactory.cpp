/*
 * Registers the panel window class and maps each model control kind to its Win32 wrapper.
 * PanelProc erases a panel with its wrapper's background colour and a raised edge, and lets the
 * wrapper paint its children. It forwards control notifications to the top-level window.
 * RegisterControlClasses has to run before any panel window is created, and registering twice is
 * harmless.
 */
#include "Win32Ui/PaintedControls.h"
#include "Win32Ui/WindowedControls.h"

namespace zarno {
namespace {

HWND Root(HWND hwnd) { return GetAncestor(hwnd, GA_ROOT); }

// Panels paint their background and painted controls, and pass their
// children's notifications on to the window that handles them.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      WinControl* panel = WrapperOf(hwnd);
      // Without a wrapper the panel is filled white. The brush is made and deleted on every erase.
      HBRUSH brush = CreateSolidBrush(panel ? ToColorRef(panel->BackgroundColour()) : RGB(255, 255, 255));
      FillRect(HDC(wParam), &r, brush);
      DeleteObject(brush);
      DrawEdge(HDC(wParam), &r, BDR_RAISEDOUTER, BF_RECT);
      // A non-zero result tells the system the background is already erased.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      if (WinControl* panel = WrapperOf(hwnd)) panel->PaintChildren(dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_CLOSE: return 0;  // a page is never closed: a multi-line edit asks its parent on Escape
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    // Controls send these messages to their direct parent, the panel. The root window's procedure
    // handles them, and its reply, such as a brush for the WM_CTLCOLOR messages, goes back to the
    // control unchanged.
    case WM_NOTIFY: return SendMessageA(Root(hwnd), message, wParam, lParam);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterControlClasses(HINSTANCE instance) {
  WNDCLASSA panel{};
  // A class already registered for this instance is kept, so a second call does nothing.
  if (GetClassInfoA(instance, kPanelClass, &panel)) return;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  RegisterClassA(&panel);
}

std::unique_ptr<WinControl> MakeWinControl(Control& model, const ControlStyle& style, WinControl* parent, int id) {
  switch (model.Kind()) {
    case ControlKind::Form: return std::make_unique<FormControl>(model, style, parent, id);
    case ControlKind::Panel: return std::make_unique<PanelControl>(model, style, parent, id);
    case ControlKind::Label: return std::make_unique<LabelControl>(model, style, parent, id);
    case ControlKind::Button: return std::make_unique<ButtonControl>(model, style, parent, id);
    case ControlKind::CheckBox: return std::make_unique<CheckBoxControl>(model, style, parent, id);
    case ControlKind::RadioGroup: return std::make_unique<RadioGroupControl>(model, style, parent, id);
    case ControlKind::ComboBox: return std::make_unique<ComboBoxControl>(model, style, parent, id);
    case ControlKind::Memo:
    case ControlKind::Edit: return std::make_unique<EditControl>(model, style, parent, id);
    case ControlKind::CheckListBox: return std::make_unique<CheckListControl>(model, style, parent, id);
    case ControlKind::ProgressBar: return std::make_unique<ProgressControl>(model, style, parent, id);
    case ControlKind::Image: return std::make_unique<ImageControl>(model, style, parent, id);
    case ControlKind::Bevel: return std::make_unique<BevelControl>(model, style, parent, id);
  }
  // A kind the switch does not list gives a null pointer.
  return nullptr;
}

}  // namespace zarno
