/*
 * Shows a MessageDialog's form as a real top-level window with its own modal loop. ShowModal
 * builds the icon, message and button children from the form's components, then disables the
 * thread's other visible windows. It loops until a button with a modal result is pressed.
 * DialogProc maps clicks, Enter, Escape and the close box to those buttons through a ModalState
 * held in the window's user data. The font chosen in the constructor is used both to measure text
 * and for every child.
 */
#include "Win32Ui/MessageForm.h"

#include <commctrl.h>

#include <vector>

#include "System/Errors.h"

namespace zarno {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// Button Btn<n> gets id 100 + n, so Btn2 becomes 102. DialogProc subtracts the base again to find
// the component by name.
constexpr int kButtonId = 100;  // + ordinal
constexpr int kIconId = 90, kMessageId = 91;
constexpr int kLabelSlack = 4;

// Lives on ShowModal's stack; DialogProc reaches it through GWLP_USERDATA, which ShowModal clears
// before destroying the window.
struct ModalState {
  MessageDialog* dialog;
  int32_t result = mrNone;
  bool done = false;
};

// Returns the first Button, in component order, whose flag member returns true; null when there is
// none. With no Cancel button, Escape and the close box therefore do nothing.
const Control* ButtonWith(const MessageDialog& dialog, bool (Control::*flag)() const) {
  for (const auto& component : dialog.form->Components()) {
    const Control* control = component->AsControl();
    if (control && control->Kind() == ControlKind::Button && (control->*flag)()) return control;
  }
  return nullptr;
}

void Press(ModalState& state, const Control* button) {
  if (!button || button->ModalResult() == mrNone) return;  // Help leaves the dialog open
  state.result = button->ModalResult();
  state.done = true;
}

LPCSTR SystemIcon(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::Exclamation: return IDI_WARNING;
    case DialogIcon::Stop: return IDI_ERROR;
    case DialogIcon::Information: return IDI_INFORMATION;
    case DialogIcon::Question: return IDI_QUESTION;
    case DialogIcon::None: break;
  }
  return nullptr;
}

// Records each visible, enabled window of the thread before disabling it. ShowModal re-enables
// exactly those and leaves windows that were already disabled alone. Returning TRUE continues the
// enumeration.
BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM list) {
  if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    EnableWindow(hwnd, FALSE);
  }
  return TRUE;
}

KeyModifiers CurrentModifiers() {
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

}  // namespace

Win32DialogHost::Win32DialogHost() {
  NONCLIENTMETRICSA metrics{};
  // The size stops at lfMessageFont, the older structure size, which systems that reject the
  // larger newer structure still accept.
  metrics.cbSize = CCSIZEOF_STRUCT(NONCLIENTMETRICSA, lfMessageFont);
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
    font_ = CreateFontIndirectA(&metrics.lfMessageFont);
  else
    font_ = HFONT(GetStockObject(DEFAULT_GUI_FONT));
}

Win32DialogHost::~Win32DialogHost() { DeleteObject(font_); }

TextSize Win32DialogHost::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

TextSize Win32DialogHost::FrameSize() {
  RECT r{0, 0, 0, 0};
  // An empty client rectangle, grown by the caption and the dialog frame, gives the width and
  // height the window adds around its client area.
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

TextSize Win32DialogHost::Measure(std::string_view text, UINT format, int32_t width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font_);
  RECT r{0, 0, width, 0};
  const std::string copy(text);
  // With DT_CALCRECT, DrawTextA only measures: the rectangle's right and bottom become the text's
  // extent. For wrapped text, the given width decides where lines break.
  DrawTextA(dc, copy.c_str(), int(copy.size()), &r, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.right, r.bottom};
}

TextSize Win32DialogHost::SingleLine(std::string_view text) { return Measure(text, DT_SINGLELINE, 0); }

TextSize Win32DialogHost::Wrapped(std::string_view text, int32_t maxWidth) {
  return Measure(text, DT_WORDBREAK | DT_EXPANDTABS, maxWidth);
}

LRESULT CALLBACK Win32DialogHost::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<ModalState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Messages that arrive before ShowModal stores the state, such as those sent during
  // CreateWindowExA, or after it is cleared, get default handling.
  if (!state) return DefWindowProcA(hwnd, message, wParam, lParam);
  const MessageDialog& dialog = *state->dialog;
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // IsDialogMessageA turns Escape into IDCANCEL and Enter into IDOK, which here stand for the
      // form's Cancel and Default buttons.
      if (id == IDCANCEL) {
        Press(*state, ButtonWith(dialog, &Control::IsCancel));
      } else if (id == IDOK) {
        Press(*state, ButtonWith(dialog, &Control::IsDefault));
      } else if (id >= kButtonId && HIWORD(wParam) == BN_CLICKED) {
        const std::string name = "Btn" + std::to_string(id - kButtonId);
        Component* button = dialog.form->FindComponent(name);
        Press(*state, button ? button->AsControl() : nullptr);
      }
      return 0;
    }
    // The close box and Alt+F4 act like the Cancel button; with no Cancel button the window stays
    // open.
    case WM_CLOSE: Press(*state, ButtonWith(dialog, &Control::IsCancel)); return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int32_t Win32DialogHost::ShowModal(MessageDialog& dialog) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(instance, kMessageFormClass, &windowClass)) {
    windowClass.lpfnWndProc = DialogProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMessageFormClass;
    RegisterClassA(&windowClass);
  }
  // The window active at this moment becomes the owner and gets activation back once the dialog is
  // gone.
  HWND owner = GetActiveWindow();
  const Control& form = *dialog.form;
  const Bounds& b = form.Bounds();
  HWND hwnd = CreateWindowExA(kExStyle, kMessageFormClass, form.Caption().c_str(), kStyle, b.left, b.top, b.width,
                              b.height, owner, nullptr, instance, nullptr);
  ModalState state{&dialog};
  // Stored before the children are made and the window is shown, because DialogProc ignores
  // messages until then.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(&state));

  HWND focus = nullptr;
  for (const auto& component : form.Components()) {
    const Control* control = component->AsControl();
    const Bounds& r = control->Bounds();
    HWND child = nullptr;
    if (control->Name() == "Image") {
      child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, r.left, r.top, r.width, r.height, hwnd,
                              HMENU(INT_PTR(kIconId)), instance, nullptr);
      SendMessageA(child, STM_SETICON, WPARAM(LoadIcon(nullptr, SystemIcon(dialog.icon))), 0);
    } else if (control->Name() == "Message") {
      // The static control breaks lines a little earlier than the measure
      // says; the slack lies in the right margin.
      child = CreateWindowExA(0, "STATIC", control->Caption().c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, r.left, r.top,
                              r.width + kLabelSlack, r.height, hwnd, HMENU(INT_PTR(kMessageId)), instance, nullptr);
    } else if (control->Kind() == ControlKind::Button) {
      // The number after the three-letter prefix gives the id, so Btn1 becomes 101. A name without
      // digits there makes std::stoi throw.
      const int id = kButtonId + std::stoi(control->Name().substr(3));
      const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (control->IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      child = CreateWindowExA(0, "BUTTON", control->Caption().c_str(), style, r.left, r.top, r.width, r.height, hwnd,
                              HMENU(INT_PTR(id)), instance, nullptr);
      if (control->IsDefault()) focus = child;
    }
    if (child) SendMessageA(child, WM_SETFONT, WPARAM(font_), FALSE);
  }

  std::vector<HWND> disabled;
  // Runs before the dialog is shown, so the dialog, not yet visible, is not among the disabled
  // windows.
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, LPARAM(&disabled));
  // Saved and restored so that, after a nested dialog closes, current_ points at the outer one
  // again for SetClipboardText.
  HWND previous = current_;
  current_ = hwnd;
  ShowWindow(hwnd, SW_SHOW);
  SetFocus(focus ? focus : hwnd);

  MSG msg;
  while (!state.done) {
    // WM_QUIT (0) or an error (-1) ends the loop as Cancel. WM_QUIT is posted again so the
    // enclosing message loop also sees it.
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(int(msg.wParam));
      state.result = mrCancel;
      break;
    }
    // Key presses in the dialog go first to the dialog handler, which may consume them. If the
    // handler throws, its message is shown in a box and the key is dropped.
    if (msg.message == WM_KEYDOWN && (msg.hwnd == hwnd || IsChild(hwnd, msg.hwnd)) && dialogs_) {
      try {
        if (dialogs_->KeyDown(dialog, uint16_t(msg.wParam), CurrentModifiers())) continue;
      } catch (const std::exception& error) {
        MessageBoxA(hwnd, error.what(), title_.c_str(), MB_OK | MB_ICONERROR);
        continue;
      }
    }
    if (IsDialogMessageA(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  // The other windows are enabled again before the dialog is destroyed, so activation can pass
  // back to the owner.
  for (HWND window : disabled) EnableWindow(window, TRUE);
  current_ = previous;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
  if (owner) SetActiveWindow(owner);
  return state.result;
}

void Win32DialogHost::SetClipboardText(const std::string& text) {
  // current_ is the open dialog's window, or null outside a dialog; with null, the clipboard is
  // opened for the current task.
  if (!OpenClipboard(current_)) throw SetupError("Cannot open clipboard");
  try {
    EmptyClipboard();
    // One extra byte holds the terminating zero that CF_TEXT needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) throw SetupError("Out of memory");
    char* bytes = static_cast<char*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), bytes);
    bytes[text.size()] = '\0';
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds, the system owns the memory; only on failure is it freed
    // here.
    if (!SetClipboardData(CF_TEXT, memory)) {
      GlobalFree(memory);
      throw SetupError("Cannot set clipboard data");
    }
  } catch (...) {
    // The clipboard is closed on every failure path before the error is rethrown.
    CloseClipboard();
    throw;
  }
  CloseClipboard();
}

}  // namespace zarno
