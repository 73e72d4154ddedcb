/*
 * Puts the TForm1 model on screen as one top-level window and routes Windows messages back to the
 * form's handlers. Create registers the class, creates the window, then wraps the form and each of
 * its controls in a WinControl in design order. After that it wires click and change events
 * through Guard or Navigate, so exceptions end in an error box. Dispatch hands WM_COMMAND,
 * owner-draw, colour and tooltip messages to wrappers found by control id or window handle, and
 * PreTranslate applies dialog-style keys first. The busy_ counter and closePending_ flag hold back
 * destroying the window while start-up or the finish run is still working, and RunMessageLoop
 * drives everything until WM_QUIT.
 */
#include "Win32Ui/WizardWindow.h"

#include <commctrl.h>

#include "Win32/Cursors.h"
#include "System/Errors.h"
#include "Win32Ui/PaintedControls.h"
#include "Win32Ui/ReducedPicture.h"
#include "Win32Ui/WindowedControls.h"
#include "Wizard/TabOrder.h"

namespace zarno {
namespace {

constexpr int kFirstId = 100;
// WS_CLIPCHILDREN keeps painting of the main window from drawing over its child windows.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kScreenWidthToWiden = 640;
constexpr UINT_PTR kTypingPauseTimer = 1;

// A null handle gives false, so callers can pass GetFocus() or the handle of a wrapper without a
// window directly; a visible but disabled window also counts as not shown.
bool IsShown(HWND hwnd) { return hwnd && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

}  // namespace

WizardWindow::WizardWindow(SystemServices& services, Localisation& localisation, MessageDialogs& dialogs)
    : services_(services), form_(services, localisation, dialogs, *this) {}

// Once WM_DESTROY has set destroyed_, the window is not destroyed a second time.
WizardWindow::~WizardWindow() {
  if (hwnd_ && !destroyed_) DestroyWindow(hwnd_);
}

void WizardWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  RegisterControlClasses(instance);
  WNDCLASSA windowClass{};
  // The class is registered only when none of that name exists for this instance yet.
  if (!GetClassInfoA(instance, kWizardClass, &windowClass)) {
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.lpszClassName = kWizardClass;
    RegisterClassA(&windowClass);
  }
  Control& model = form_.Form();
  RECT r{0, 0, model.Bounds().width, model.Bounds().height};
  // The design's bounds are the client area; AdjustWindowRectEx grows the rectangle by the caption
  // and frame of kStyle and kExStyle, so the window gets the outer size that leaves exactly that
  // client area.
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  // Passing this as the creation parameter lets WindowProc bind the object at WM_NCCREATE;
  // wrappers_ is still empty here, so every message during creation gets default processing.
  hwnd_ = CreateWindowExA(kExStyle, kWizardClass, model.Caption().c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, this);

  // The form's wrapper takes kFirstId and stays wrappers_.front(); it adopts the window just
  // created instead of creating one.
  auto root = MakeWinControl(model, kWizardFormStyle, nullptr, kFirstId);
  static_cast<FormControl*>(root.get())->Attach(hwnd_);
  wrappers_.push_back(std::move(root));
  int id = kFirstId;
  // The form holds its controls in the design's order.
  const auto& components = model.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Control& control = *components[i]->AsControl();
    WinControl& parent = Wrapper(*control.Parent());
    // Each control gets a block of 16 ids, 16 above the previous one: the first control has 116
    // and the second 132, so a radio group's buttons can use 116 to 131 and still map to their
    // group.
    id += 16;  // room for the buttons of a radio group
    // The wrapper is stored and linked to its parent before Create, so messages the child sends
    // while being created, such as WM_MEASUREITEM, already find it; Wrapper throws if the parent
    // has no wrapper yet, so parents must precede their children in components.
    wrappers_.push_back(MakeWinControl(control, WizardDesign()[i].style, &parent, id));
    parent.AddChild(wrappers_.back().get());
    wrappers_.back()->Create(instance);
  }
  LoadPicture(*form_.SidePicture, "SIDEPICT");
  LoadPicture(*form_.WebLogo, "WEBLOGO");
  LoadPicture(*form_.EditionPicture, "SETUPG");
  // Handlers are connected only after every wrapper exists, since each Wrapper lookup throws for a
  // control without one.
  ConnectHandlers();
  CreateHints();
}

void WizardWindow::LoadPicture(const Control& image, const char* resource) {
  // A missing resource gives a null handle, which is passed to SetBitmap unchanged.
  WrapperAs<ImageControl>(image).SetBitmap(
      HBITMAP(LoadImageA(instance_, resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

void WizardWindow::LoadReadyPicture(const char* resource, bool transparent, bool reduce, int32_t colourDepth) {
  auto& picture = WrapperAs<ImageControl>(*form_.EditionPicture);
  // Transparency is set before the bitmap arrives, whichever of the two ways loads it.
  picture.SetTransparent(transparent);
  if (reduce)
    picture.SetBitmap(LoadReducedPicture(instance_, resource, colourDepth));
  else
    LoadPicture(*form_.EditionPicture, resource);
}

void WizardWindow::ConnectHandlers() {
  // Page buttons go through Navigate so focus leaves controls the page change hides; Finish has
  // its own error handling in FinishClicked, and the rest only go through Guard.
  Wrapper(*form_.BtnNext).OnClick = [this] { Navigate([this] { form_.BtnNextClick(); }); };
  Wrapper(*form_.BtnPrevious).OnClick = [this] { Navigate([this] { form_.BtnPreviousClick(); }); };
  Wrapper(*form_.BtnCancel).OnClick = [this] { Guard([this] { form_.BtnCancelClick(); }); };
  Wrapper(*form_.BtnFinish).OnClick = [this] { FinishClicked(); };
  Wrapper(*form_.ComboLangue).OnChange = [this] { Guard([this] { form_.ComboLangueChange(); }); };
  Wrapper(*form_.btnPath).OnClick = [this] { Guard([this] { form_.btnPathClick(); }); };
  Wrapper(*form_.EditPath).OnChange = [this] { Guard([this] { form_.EditPathChange(); }); };
  Wrapper(*form_.EditPath).OnExit = [this] { Guard([this] { form_.EditPathExit(); }); };
  auto& groupes = WrapperAs<CheckListControl>(*form_.Groupes);
  groupes.OnClick = [this] { Guard([this] { form_.GroupesClick(); }); };
  groupes.OnClickCheck = [this] { Guard([this] { form_.GroupesClickCheck(form_.Groupes); }); };
  groupes.OnDrawItem = [this](HDC dc, int line, RECT rect) { GroupesDrawItem(dc, line, rect); };
}

// Hints show the model's current text, so translations reach them.
void WizardWindow::CreateHints() {
  hints_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
  for (const auto& wrapper : wrappers_) {
    if (!wrapper->Style().showHint) continue;
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = hwnd_;
    // The tooltip asks for the text with TTN_GETDISPINFOA each time it shows, and Dispatch answers
    // from the model.
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    // Controls with a window are tools identified by their handle; those without one become
    // rectangles on the main window identified by control id, which is why WM_NOTIFY tests
    // TTF_IDISHWND to choose the lookup.
    if (wrapper->Handle()) {
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.uId = UINT_PTR(wrapper->Handle());
    } else {
      tool.uFlags = TTF_SUBCLASS;
      tool.uId = UINT_PTR(wrapper->Id());
      tool.rect = wrapper->Rect();
    }
    SendMessageA(hints_, TTM_ADDTOOLA, 0, LPARAM(&tool));
  }
}

WinControl& WizardWindow::Wrapper(const Control& control) const {
  for (const auto& wrapper : wrappers_)
    if (&wrapper->Model() == &control) return *wrapper;
  // Asking for a control that has no wrapper is a programming error, reported by throwing
  // AssertionFailure.
  throw AssertionFailure("WizardWindow.cpp", __LINE__);
}

WinControl* WizardWindow::WrapperById(int id) const {
  for (const auto& wrapper : wrappers_)
    if (id >= wrapper->Id() && id < wrapper->Id() + 16 && wrapper.get() != wrappers_.front().get()) return wrapper.get();
  return nullptr;
}

WinControl* WizardWindow::WrapperByHandle(HWND hwnd) const {
  for (const auto& wrapper : wrappers_)
    if (wrapper->Owns(hwnd)) return wrapper.get();
  return nullptr;
}

void WizardWindow::FormShow(int showCommand) {
  if (GetSystemMetrics(SM_CXSCREEN) > kScreenWidthToWiden) {
    RECT r;
    GetWindowRect(hwnd_, &r);
    // delta is the difference between kWizardWideWidth and the present window width, and may be
    // negative.
    if (int delta = kWizardWideWidth - (r.right - r.left); delta != 0) form_.WidenBy(delta);
  }
  RECT r;
  // The rectangle is read again because WidenBy may have changed the size; the window is then
  // centred on the primary screen, keeping its size and z-order.
  GetWindowRect(hwnd_, &r);
  SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
  // Posted rather than sent, so start-up runs from the message loop after the window has been
  // shown and painted.
  PostMessageA(hwnd_, kStartUpMessage, 0, 0);
}

void WizardWindow::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // Only std::exception and its subclasses are caught; anything else propagates out of the
    // handler.
    services_.ShowErrorBox(error.what());
  }
}

// After a page change the focus must not stay on a control that is now hidden.
void WizardWindow::Navigate(const std::function<void()>& handler) {
  Guard(handler);
  if (IsShown(GetFocus())) return;
  // The first shown button in this order takes the focus; if none is shown, the focus stays where
  // it was.
  for (const Control* button : {form_.BtnNext, form_.BtnFinish, form_.BtnPrevious, form_.BtnCancel})
    if (HWND handle = Wrapper(*button).Handle(); IsShown(handle)) {
      SetFocus(handle);
      return;
    }
}

// A failure before the run leaves the wizard on its page; one during the
// run ends the program with what was written so far.
void WizardWindow::FinishClicked() {
  // busy_ counts nested runs, so a WM_CLOSE arriving through ProcessMessages during BtnFinishClick
  // only sets closePending_, and the window is destroyed once the outermost run returns.
  ++busy_;
  try {
    form_.BtnFinishClick();
  } catch (const PreparationError& error) {
    services_.ShowErrorBox(error.what());
  } catch (const std::exception& error) {
    services_.ShowErrorBox(error.what());
    form_.SetCloseMarker();
    closePending_ = true;
  }
  --busy_;
  if (closePending_ && !busy_) DestroyWindow(hwnd_);
}

void WizardWindow::GroupesDrawItem(HDC dc, int line, RECT rect) {
  WinControl& groupes = Wrapper(*form_.Groupes);
  const std::string& text = form_.Groupes->Strings()[size_t(line)];
  // Lines that are not item lines are headers, drawn with the header font without the check-box
  // indent.
  const bool header = !form_.IsItemLine(size_t(line));
  HGDIOBJ old = SelectObject(dc, groupes.FontWith(header));
  if (header) {
    ExtTextOutA(dc, rect.left + 5, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, text.c_str(), UINT(text.size()), nullptr);
  } else {
    // Leading spaces are dropped; a line of only spaces gives npos, which min clamps to the
    // length, producing an empty string instead of throwing.
    const std::string shown = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    // The left 15 pixels are blanked with an opaque empty text, then the text moves right: with
    // rect.left 20 the strip covers 20 to 35, the clip starts at 30 and the text at 35.
    RECT strip{rect.left, rect.top, rect.left + 15, rect.bottom};
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &strip, "", 0, nullptr);
    rect.left += 10;
    ExtTextOutA(dc, rect.left + 5, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, shown.c_str(), UINT(shown.size()),
                nullptr);
  }
  // Restores the font selected before, leaving the DC as it came.
  SelectObject(dc, old);
}

bool WizardWindow::OverWebLogo(POINT client) const {
  const RECT r = Wrapper(*form_.WebLogo).Rect();
  // A hidden logo never counts, whatever the point.
  return form_.WebLogo->Visible() && PtInRect(&r, client);
}

bool WizardWindow::PreTranslate(MSG& msg) {
  if (!hwnd_ || destroyed_) return false;
  // Only key presses aimed at this window or its descendants are candidates; a key NavigationKey
  // takes is neither passed to IsDialogMessageA nor dispatched.
  if (msg.message == WM_KEYDOWN && (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd)) && NavigationKey(msg.wParam))
    return true;
  return IsDialogMessageA(hwnd_, &msg);
}

// The controls would otherwise decide: a multi-line edit sends Escape to its
// panel as a close request and keeps Tab, and a button takes Enter only
// after the dialog manager has made it the default one.
bool WizardWindow::NavigationKey(WPARAM key) {
  HWND focus = GetFocus();
  WinControl* focused = WrapperByHandle(focus);
  // CB_GETDROPPEDSTATE is non-zero while the list is dropped down, and false leaves the key to
  // IsDialogMessageA and the combo box.
  if (focused && focused->Model().Kind() == ControlKind::ComboBox && SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0))
    return false;  // the open list takes its keys
  switch (key) {
    case VK_ESCAPE:
      // Escape is consumed even when Cancel is hidden, so it never reaches the focused control.
      if (IsShown(Wrapper(*form_.BtnCancel).Handle())) Guard([this] { form_.BtnCancelClick(); });
      return true;
    case VK_TAB:
      // A negative GetKeyState means the key is down; Ctrl+Tab and Alt+Tab are left to default
      // handling.
      if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
      MoveFocus(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_RETURN:
      // Enter is always consumed but presses only a focused button that is visible and enabled.
      if (focused && focused->Model().Kind() == ControlKind::Button && IsShown(focus))
        SendMessageA(focus, BM_CLICK, 0, 0);
      return true;
  }
  return false;
}

void WizardWindow::MoveFocus(bool backwards) {
  WinControl* focused = WrapperByHandle(GetFocus());
  // With no wrapper owning the focus, NextTabStop starts from null; a null result leaves the focus
  // where it is.
  const Control* next = NextTabStop(form_.Form(), focused ? &focused->Model() : nullptr, backwards);
  if (!next) return;
  // FocusWindow lets a radio group give its chosen button rather than its frame.
  HWND target = Wrapper(*next).FocusWindow();
  SetFocus(target);
  // Tabbing into an edit selects all of its text.
  if (next->Kind() == ControlKind::Edit) SendMessageA(target, EM_SETSEL, 0, -1);
}

// SetTimer with the same id replaces a running timer, so each call restarts the pause; WM_TIMER
// kills it, so it fires once.
void WizardWindow::StartTypingPause() { SetTimer(hwnd_, kTypingPauseTimer, kTypingPauseMs, nullptr); }

void WizardWindow::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again so RunMessageLoop still sees it and ends with the same code.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    // The same keyboard handling as RunMessageLoop applies, so keys keep working while a long run
    // pumps messages here.
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

void WizardWindow::Repaint() {
  if (hwnd_ && !destroyed_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void WizardWindow::Close() {
  if (hwnd_ && !destroyed_) SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

// Kept over the window until taken down: the class cursor would come back at
// the next mouse move.
void WizardWindow::ShowHourglass(bool shown) {
  hourglass_ = shown;
  // WM_SETCURSOR checks hourglass_ to keep the wait cursor over the client area.
  SetCursor(LoadCursor(nullptr, shown ? IDC_WAIT : IDC_ARROW));
}

std::vector<std::string> WizardWindow::ClippedTexts() {
  std::vector<std::string> clipped;
  // One DC of the main window serves every wrapper's measurement and is released after the loop;
  // an empty result means the text fits.
  HDC dc = GetDC(hwnd_);
  for (const auto& wrapper : wrappers_)
    if (std::string text = wrapper->ClippedText(dc); !text.empty())
      clipped.push_back(wrapper->Model().Name() + ": " + text);
  ReleaseDC(hwnd_, dc);
  return clipped;
}

LRESULT CALLBACK WizardWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE arrives inside CreateWindowExA before it returns, so hwnd_ is set here and the
  // object pointer kept in GWLP_USERDATA for every later message.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<WizardWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<WizardWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE, and those sent before Create adds the form's wrapper, get default
  // processing.
  if (!self || self->wrappers_.empty()) return DefWindowProcA(hwnd, message, wParam, lParam);
  return self->Dispatch(message, wParam, lParam);
}

LRESULT WizardWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // LOWORD(wParam) is the control id and HIWORD the notification code; the lookup by id block
      // lets a radio group's button reach its group.
      if (WinControl* wrapper = WrapperById(LOWORD(wParam))) wrapper->Command(HWND(lParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:  // as dialogs do, a message box gives the focus back where it was
      // On deactivation the focused child is remembered; on activation it gets the focus back if
      // it still exists and is shown, and returning 0 keeps DefWindowProcA from setting the focus
      // itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
      } else if (IsWindow(lastFocus_) && IsShown(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam != kTypingPauseTimer) break;
      // The timer is killed first so it fires once per pause, then the form's deferred destination
      // check runs.
      KillTimer(hwnd_, kTypingPauseTimer);
      Guard([this] { form_.EditPathTypingPaused(); });
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (WinControl* wrapper = WrapperById(int(item.CtlID))) wrapper->DrawItem(item);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // An itemHeight of zero leaves the height the control proposed.
      if (WinControl* wrapper = WrapperById(int(item.CtlID)); wrapper && wrapper->Style().itemHeight)
        item.itemHeight = UINT(wrapper->Style().itemHeight);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (WinControl* wrapper = WrapperByHandle(HWND(lParam)))
        if (HBRUSH brush = wrapper->ControlColour(HDC(wParam))) return LRESULT(brush);
      break;
    case WM_NOTIFY: {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      if (info->hdr.code != TTN_GETDISPINFOA) break;
      WinControl* wrapper = (info->uFlags & TTF_IDISHWND) ? WrapperByHandle(HWND(info->hdr.idFrom))
                                                           : WrapperById(int(info->hdr.idFrom));
      if (!wrapper) break;
      // lstrcpynA copies at most 511 characters plus the terminator, so a longer hint is cut; the
      // buffer is a member, so the pointer stays valid after returning.
      lstrcpynA(hintBuffer_, wrapper->Model().Hint().c_str(), sizeof hintBuffer_);
      info->lpszText = hintBuffer_;
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd_, &r);
      // The whole client area is filled with clSilver and 1 reports the background as erased; the
      // brush is created and deleted for each erase.
      HBRUSH brush = CreateSolidBrush(ToColorRef(clSilver));
      FillRect(HDC(wParam), &r, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd_, &paint);
      // The form's wrapper paints its children into the DC from BeginPaint.
      wrappers_.front()->PaintChildren(dc);
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_SETCURSOR: {
      // The hourglass applies only over the client area; caption and frame keep their usual
      // cursors.
      if (hourglass_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return TRUE;
      }
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hwnd_, &p);
      // HWND(wParam) is the window under the cursor; the hand shows only when it is the main
      // window itself, not a child above the logo.
      if (HWND(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT && OverWebLogo(p)) {
        SetCursor(win32::HandCursor());
        return TRUE;
      }
      break;
    }
    // The logo opens the web site for a press and a release both on it: the
    // release of a click that closed the splash above it does nothing.
    case WM_LBUTTONDOWN:
      // Coordinates are cast to short so positions left of or above the client area stay negative.
      logoPressed_ = OverWebLogo({short(LOWORD(lParam)), short(HIWORD(lParam))});
      // Capture makes the release arrive here even when it happens outside the window.
      if (logoPressed_) SetCapture(hwnd_);
      return 0;
    case WM_LBUTTONUP: {
      const bool click = logoPressed_ && OverWebLogo({short(LOWORD(lParam)), short(HIWORD(lParam))});
      logoPressed_ = false;
      ReleaseCapture();
      if (click) Guard([this] { form_.Image2Click(); });
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture to another window cancels the pending logo click.
      logoPressed_ = false;
      return 0;
    case kStartUpMessage:
      // startedUp_ lets start-up run only once, and busy_ holds back a close confirmed during it
      // until it returns.
      if (!startedUp_ && OnStartUp) {
        startedUp_ = true;
        ++busy_;
        Guard(OnStartUp);
        --busy_;
        if (closePending_) DestroyWindow(hwnd_);
      }
      return 0;
    case WM_CLOSE:
      Guard([this] {
        // A false FormCloseQuery keeps the window; during start-up or the finish run the close is
        // only recorded.
        if (!form_.FormCloseQuery()) return;
        if (busy_)
          closePending_ = true;
        else
          DestroyWindow(hwnd_);
      });
      return 0;
    case WM_DESTROY:
      // destroyed_ is set before FormDestroy, so Close and Repaint called from it, and the
      // destructor later, leave the dying window alone.
      destroyed_ = true;
      Guard([this] { form_.FormDestroy(); });
      // Posting WM_QUIT ends RunMessageLoop; ProcessMessages passes it on if it takes it first.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

int RunMessageLoop(WizardWindow& window) {
  MSG msg;
  // GetMessageA returns 0 on WM_QUIT and -1 on failure, and both end the loop; the quit message's
  // wParam becomes the exit code.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (window.PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}

}  // namespace zarno
