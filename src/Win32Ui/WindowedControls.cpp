/*
 * Implements the wrappers that own real Win32 child windows: forms, panels, push buttons, check
 * boxes, radio groups, drop-down lists, edits and memos, progress bars and an owner-drawn check
 * list. Create builds the window with CreateWindowFor and loads the model's state into it. Command
 * turns window notifications into model changes and then fires the wrapper's handler; most
 * wrappers skip notifications that arrive while updating_ is set. Update pushes model changes back
 * to the window. ClippedText measures captions and items with DrawTextA to find text that is wider
 * than its control.
 */
#include "Win32Ui/WindowedControls.h"

#include "Win32/SystemDlls.h"

#include <algorithm>

namespace zarno {
namespace {

// Also the width of the check column in the check list, both for drawing the box and for
// hit-testing clicks on it.
constexpr int kCheckWidth = 16;  // the box and the gap before a check box's text
constexpr int kButtonMargin = 8;

// The rectangle starts empty and DT_CALCRECT grows it to the text, single-line unless another
// format is given.
SIZE TextExtent(HDC dc, HFONT font, const std::string& text, UINT format = DT_SINGLELINE) {
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
  SelectObject(dc, old);
  return {r.right, r.bottom};
}

}  // namespace

// A form's bounds hold its client size: AdjustWindowRectEx adds the frame and caption for the
// window's current styles, and the window is resized without being moved.
void FormControl::Update(Property property) {
  if (property != Property::Bounds) return WinControl::Update(property);
  const Bounds& b = model_.Bounds();
  RECT r{0, 0, b.width, b.height};
  AdjustWindowRectEx(&r, DWORD(GetWindowLongA(hwnd_, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(hwnd_, GWL_EXSTYLE)));
  SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

void PanelControl::Create(HINSTANCE instance) {
  // WS_CLIPCHILDREN stops the panel's own painting from covering its child windows, and
  // WS_EX_CONTROLPARENT lets Tab navigation enter the panel's children.
  CreateWindowFor(instance, kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, "");
  // Stored so that WrapperOf can find this wrapper from the panel window.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, LONG_PTR(this));
}

void ButtonControl::Create(HINSTANCE instance) {
  CreateWindowFor(instance, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, model_.Caption());
}

void ButtonControl::Command(HWND, WORD code) {
  if (code == BN_CLICKED) Fire(OnClick);
}

std::string ButtonControl::ClippedText(HDC dc) {
  const SIZE size = TextExtent(dc, FontHandle(), model_.Caption());
  // A caption counts as clipped when its width plus an 8-pixel margin exceeds the button: 70
  // pixels of text in a 75-pixel button gives 78 > 75.
  return size.cx + kButtonMargin > model_.Bounds().width ? model_.Caption() : std::string();
}

void CheckBoxControl::Create(HINSTANCE instance) {
  CreateWindowFor(instance, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, model_.Caption());
  SendMessageA(hwnd_, BM_SETCHECK, model_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBoxControl::Command(HWND, WORD code) {
  if (code != BN_CLICKED || updating_) return;
  // BS_AUTOCHECKBOX has already toggled the box itself, so its new state is copied into the model
  // before the handler runs.
  model_.SetChecked(SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED);
  Fire(OnClick);
}

void CheckBoxControl::Update(Property property) {
  if (property == Property::Checked)
    SendMessageA(hwnd_, BM_SETCHECK, model_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  else
    WinControl::Update(property);
}

std::string CheckBoxControl::ClippedText(HDC dc) {
  const SIZE size = TextExtent(dc, FontHandle(), model_.Caption());
  // Room for the 16-pixel box column plus a 4-pixel gap is taken from the width before the caption
  // is compared.
  return size.cx + kCheckWidth + 4 > model_.Bounds().width ? model_.Caption() : std::string();
}

// Items share the room below the caption line equally, as the class
// library's radio groups lay them out.
RECT RadioGroupControl::ItemRect(size_t item) const {
  // Leaves a 16-pixel caption band at the top and 4 pixels at the bottom, splits the rest equally
  // and insets each item 8 pixels: a group 100 high with 3 items gives (100 - 16 - 4) / 3 = 26 per
  // item. The count is at least 1, so an empty list cannot divide by zero.
  const RECT r = Rect();
  const int count = int(std::max<size_t>(model_.Strings().size(), 1));
  const int top = r.top + 16, height = (r.bottom - r.top - 16 - 4) / count;
  const int y = top + int(item) * height;
  return {r.left + 8, y, r.right - 8, y + height};
}

void RadioGroupControl::Create(HINSTANCE instance) {
  // The group itself gets no window, so hwnd_ stays null and the parent paints the frame; the
  // instance is kept for buttons created later when the items change.
  instance_ = instance;
  Update(Property::Strings);
}

bool RadioGroupControl::Owns(HWND hwnd) const {
  return hwnd && std::find(buttons_.begin(), buttons_.end(), hwnd) != buttons_.end();
}

HWND RadioGroupControl::FocusWindow() const {
  // The chosen button takes the keyboard; with no valid choice the first button does.
  if (buttons_.empty()) return nullptr;
  const int32_t chosen = model_.ItemIndex();
  return chosen >= 0 && size_t(chosen) < buttons_.size() ? buttons_[size_t(chosen)] : buttons_.front();
}

void RadioGroupControl::Command(HWND hwnd, WORD code) {
  if (code != BN_CLICKED || updating_) return;
  auto it = std::find(buttons_.begin(), buttons_.end(), hwnd);
  if (it == buttons_.end()) return;
  // Buttons follow the order of Strings, so a button's position in buttons_ is its item index.
  model_.SetItemIndex(int32_t(it - buttons_.begin()));
  Fire(OnClick);
}

// The frame with its caption, drawn by the parent under the buttons.
void RadioGroupControl::Paint(HDC dc) {
  HGDIOBJ old = SelectObject(dc, FontHandle());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  RECT frame = Rect();
  // The etched frame starts half a line down so that its top edge runs through the middle of the
  // caption.
  frame.top += metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const RECT r = Rect();
  RECT caption{r.left + 8, r.top, r.right - 8, r.top + metrics.tmHeight};
  DrawTextA(dc, model_.Caption().c_str(), -1, &caption, DT_SINGLELINE | DT_CALCRECT);
  // The caption's measured box is widened by 2 pixels and filled with the background to hide the
  // frame line behind the text; the text is then drawn 1 pixel in from the left.
  caption.right += 2;
  HBRUSH background = CreateSolidBrush(ToColorRef(BackgroundColour()));
  FillRect(dc, &caption, background);
  DeleteObject(background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(TextColour()));
  caption.left += 1;
  DrawTextA(dc, model_.Caption().c_str(), -1, &caption, DT_SINGLELINE);
  SelectObject(dc, old);
}

void RadioGroupControl::Update(Property property) {
  switch (property) {
    case Property::Strings: {
      const auto& items = model_.Strings();
      // Existing buttons are reused and renamed, surplus ones are destroyed and missing ones are
      // created, so a change in item count keeps the windows that already exist.
      while (buttons_.size() > items.size()) {
        DestroyWindow(buttons_.back());
        buttons_.pop_back();
      }
      for (size_t i = 0; i < items.size(); ++i) {
        if (i < buttons_.size()) {
          SetWindowTextA(buttons_[i], items[i].c_str());
          continue;
        }
        const RECT r = ItemRect(i);
        // Only the first button starts a group and takes a Tab stop, so Tab enters the group once
        // and the arrow keys move within it.
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        if (model_.Visible()) style |= WS_VISIBLE;
        // Button IDs follow the group's id: id_ + 1 for the first item, id_ + 2 for the second,
        // and so on.
        buttons_.push_back(CreateWindowExA(0, "BUTTON", items[i].c_str(), style, r.left, r.top, r.right - r.left,
                                           r.bottom - r.top, ParentWindow(), HMENU(INT_PTR(id_ + 1 + int(i))),
                                           instance_, nullptr));
        SendMessageA(buttons_.back(), WM_SETFONT, WPARAM(FontHandle()), FALSE);
      }
      // New buttons start unchecked, so the checks are set again from ItemIndex after each
      // rebuild.
      Update(Property::ItemIndex);
      break;
    }
    case Property::ItemIndex:
      for (size_t i = 0; i < buttons_.size(); ++i)
        SendMessageA(buttons_[i], BM_SETCHECK, int32_t(i) == model_.ItemIndex() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Property::Visible:
    case Property::Font:
    case Property::Enabled:
    case Property::Bounds:
      // The base call only invalidates the frame area, because the group has no window; each
      // button is then moved, shown or hidden, enabled and given the font, whichever of these four
      // properties changed.
      WinControl::Update(property);
      for (size_t i = 0; i < buttons_.size(); ++i) {
        const RECT r = ItemRect(i);
        MoveWindow(buttons_[i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        ShowWindow(buttons_[i], model_.Visible() ? SW_SHOW : SW_HIDE);
        EnableWindow(buttons_[i], model_.Enabled());
        SendMessageA(buttons_[i], WM_SETFONT, WPARAM(FontHandle()), TRUE);
      }
      break;
    default: WinControl::Update(property);
  }
}

// Reports the first item too wide for its row after the check column, and otherwise the caption
// when it needs more than the width less 16 pixels.
std::string RadioGroupControl::ClippedText(HDC dc) {
  for (size_t i = 0; i < model_.Strings().size(); ++i) {
    const RECT r = ItemRect(i);
    if (TextExtent(dc, FontHandle(), model_.Strings()[i]).cx + kCheckWidth + 4 > r.right - r.left)
      return model_.Strings()[i];
  }
  const SIZE caption = TextExtent(dc, FontHandle(), model_.Caption());
  return caption.cx + 16 > model_.Bounds().width ? model_.Caption() : std::string();
}

void ComboBoxControl::Create(HINSTANCE instance) {
  CreateWindowFor(instance, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, "");
  const RECT r = Rect();
  // A drop-down list's window height includes its open list, so it is set to 220 pixels whatever
  // height the bounds give; Bounds updates keep this height.
  MoveWindow(hwnd_, r.left, r.top, r.right - r.left, 220, FALSE);
  Update(Property::Strings);
}

// While the list is open the arrows only move through it, and rebuilding the
// list then would leave the box showing another line than the one chosen:
// the choice counts when the list closes.
void ComboBoxControl::Command(HWND, WORD code) {
  if (updating_ || (code != CBN_SELCHANGE && code != CBN_CLOSEUP)) return;
  if (code == CBN_SELCHANGE && SendMessageA(hwnd_, CB_GETDROPPEDSTATE, 0, 0)) return;
  const int32_t chosen = int32_t(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
  // A choice that matches the model, such as reopening and closing the list without moving, fires
  // nothing.
  if (chosen == model_.ItemIndex()) return;
  model_.SetItemIndex(chosen);
  Fire(OnChange);
}

void ComboBoxControl::Update(Property property) {
  switch (property) {
    case Property::Strings:
      SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : model_.Strings()) SendMessageA(hwnd_, CB_ADDSTRING, 0, LPARAM(item.c_str()));
      // Falls through so that the selection is set again after the list is rebuilt.
      [[fallthrough]];
    case Property::ItemIndex: SendMessageA(hwnd_, CB_SETCURSEL, WPARAM(model_.ItemIndex()), 0); break;
    case Property::Bounds: {
      const RECT r = Rect();
      MoveWindow(hwnd_, r.left, r.top, r.right - r.left, 220, TRUE);
      break;
    }
    default: WinControl::Update(property);
  }
}

std::string ComboBoxControl::ClippedText(HDC dc) {
  for (const std::string& item : model_.Strings())
    if (TextExtent(dc, FontHandle(), item).cx + GetSystemMetrics(SM_CXVSCROLL) + 6 > model_.Bounds().width)
      return item;
  return {};
}

void EditControl::Create(HINSTANCE instance) {
  // Memos are read-only multiline edits; every other kind is a single-line edit that scrolls
  // sideways.
  if (model_.Kind() == ControlKind::Memo)
    CreateWindowFor(instance, "EDIT", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP | ES_READONLY,
                    WS_EX_CLIENTEDGE, model_.Text());
  else
    CreateWindowFor(instance, "EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, model_.Text());
}

void EditControl::Command(HWND, WORD code) {
  // OnExit fires on every loss of focus, even while updating_ is set.
  if (code == EN_KILLFOCUS) Fire(OnExit);
  if (code != EN_CHANGE || updating_) return;
  const int length = GetWindowTextLengthA(hwnd_);
  // The buffer has room for the terminator, which the resize then drops.
  std::string text(size_t(length) + 1, '\0');
  GetWindowTextA(hwnd_, text.data(), length + 1);
  text.resize(size_t(length));
  model_.SetText(text);
  Fire(OnChange);
}

// Setting the text the window already shows would move the caret while typing.
void EditControl::Update(Property property) {
  if (property == Property::Text || property == Property::Strings) {
    const int length = GetWindowTextLengthA(hwnd_);
    std::string shown(size_t(length) + 1, '\0');
    GetWindowTextA(hwnd_, shown.data(), length + 1);
    shown.resize(size_t(length));
    if (shown != model_.Text()) SetWindowTextA(hwnd_, model_.Text().c_str());
  } else
    WinControl::Update(property);
}

// Read-only edits ask for static colours; both keep the window's white.
HBRUSH EditControl::ControlColour(HDC dc) {
  SetTextColor(dc, ToColorRef(TextColour()));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_WINDOW);
}

void ProgressControl::Create(HINSTANCE instance) {
  CreateWindowFor(instance, PROGRESS_CLASSA, 0, 0, "");
  Update(Property::Position);
}

void ProgressControl::Update(Property property) {
  if (property == Property::Position) {
    // The range goes with every Position notice, so a changed Min or Max is applied with the next
    // position update.
    SendMessageA(hwnd_, PBM_SETRANGE32, WPARAM(model_.Min()), LPARAM(model_.Max()));
    SendMessageA(hwnd_, PBM_SETPOS, WPARAM(model_.Position()), 0);
  } else {
    WinControl::Update(property);
  }
}

void CheckListControl::Create(HINSTANCE instance) {
  CreateWindowFor(instance, "LISTBOX",
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                  WS_EX_CLIENTEDGE, "");
  // Subclass ID 1 carries this wrapper as reference data, so ListProc reaches it through self.
  win32::SubclassWindow(hwnd_, ListProc, 1, DWORD_PTR(this));
  Update(Property::Strings);
}

void CheckListControl::Command(HWND, WORD code) {
  if (code != LBN_SELCHANGE || updating_) return;
  model_.SetItemIndex(int32_t(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)));
  Fire(OnClick);
}

// Lines outside the list are ignored, including the -1 that a list with no selection reports; the
// line is selected first and then its check is flipped.
void CheckListControl::Toggle(int line) {
  if (line < 0 || size_t(line) >= model_.Strings().size()) return;
  model_.SetItemIndex(line);
  model_.SetItemChecked(size_t(line), !model_.ItemChecked(size_t(line)));
  Fire(OnClickCheck);
}

LRESULT CALLBACK CheckListControl::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self) {
  auto* list = reinterpret_cast<CheckListControl*>(self);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The default handling runs first so that the clicked line is selected before its box is
      // toggled.
      const LRESULT result = win32::DefaultSubclassProc(hwnd, message, wParam, lParam);
      const int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
      const LRESULT hit = SendMessageA(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
      // A non-zero high word from LB_ITEMFROMPOINT means the point lies below the last item; only
      // clicks in the check column toggle.
      if (!HIWORD(hit) && x < kCheckWidth) list->Toggle(int(LOWORD(hit)));
      return result;
    }
    case WM_CHAR:
      if (wParam == ' ') {
        list->Toggle(int(SendMessageA(hwnd, LB_GETCURSEL, 0, 0)));
        // The space is not passed on to the list, so it does not also start a type-ahead search.
        return 0;
      }
      break;
    // The subclass is removed as the window is destroyed; the message still goes on to the default
    // handler below.
    case WM_NCDESTROY: win32::UnsubclassWindow(hwnd, ListProc, 1); break;
  }
  return win32::DefaultSubclassProc(hwnd, message, wParam, lParam);
}

void CheckListControl::Update(Property property) {
  switch (property) {
    case Property::Strings:
      // Redrawing is turned off while the items are rebuilt, and the list is invalidated once
      // afterwards.
      SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
      SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
      for (const std::string& item : model_.Strings()) SendMessageA(hwnd_, LB_ADDSTRING, 0, LPARAM(item.c_str()));
      SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
      [[fallthrough]];
    case Property::ItemIndex:
      SendMessageA(hwnd_, LB_SETCURSEL, WPARAM(model_.ItemIndex()), 0);
      InvalidateRect(hwnd_, nullptr, TRUE);
      break;
    // Check marks live only in the model and are drawn by DrawItem, so a repaint is enough.
    case Property::ItemChecked: InvalidateRect(hwnd_, nullptr, FALSE); break;
    default: WinControl::Update(property);
  }
}

HBRUSH CheckListControl::ControlColour(HDC dc) {
  SetTextColor(dc, ToColorRef(TextColour()));
  return GetSysColorBrush(COLOR_WINDOW);
}

void CheckListControl::DrawItem(const DRAWITEMSTRUCT& item) {
  // The list passes item ID -1 when it has no items, and such IDs are skipped.
  if (int(item.itemID) < 0 || item.itemID >= model_.Strings().size()) return;
  const RECT& full = item.rcItem;
  RECT box{full.left, full.top, full.left + kCheckWidth, full.bottom};
  FillRect(item.hDC, &box, GetSysColorBrush(COLOR_WINDOW));
  // A 13-pixel check box inset 2 pixels into the check column.
  RECT frame{box.left + 2, box.top + 2, box.left + 15, box.top + 15};
  DrawFrameControl(item.hDC, &frame, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_FLAT | (model_.ItemChecked(item.itemID) ? DFCS_CHECKED : 0));
  const bool selected = item.itemState & ODS_SELECTED;
  SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ToColorRef(TextColour()));
  RECT text{box.right, full.top, full.right, full.bottom};
  // Colours are set on the DC before the handler runs; the text itself is drawn only by
  // OnDrawItem, in the area right of the check column.
  if (OnDrawItem) OnDrawItem(item.hDC, int(item.itemID), text);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &text);
}

}  // namespace zarno
