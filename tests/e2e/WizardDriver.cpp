/*
 * Drives another process's setup wizard from outside by finding its controls without names. A
 * control's rank among the WizardDesign entries of its kind is matched to the same rank among the
 * form's child windows of that kind, sorted by control ID. Clicks and keys are posted, so page
 * changes, caption changes and dialog closures are observed by polling through WaitUntil.
 * WaitForStartUp must run first because it sets form_, and Control returns null until then. Free
 * functions read and answer the wizard's message forms and the system message boxes.
 */
#include "WizardDriver.h"

#include <algorithm>
#include <cwchar>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Wizard/WizardDesign.h"
#include "Wizard/WizardHost.h"

namespace zarno::e2e {
namespace {

constexpr int kMessageTextId = 91;  // the dialog's message label
// Button IDs of a message form start here and follow the order of Answer.
constexpr int kFirstButtonId = 100;

// What a window of the design's kind looks like; false for the kinds the
// wizard paints itself (labels, pictures, bevels) and for radio groups.
bool IsWindowOfKind(HWND hwnd, ControlKind kind) {
  const std::string windowClass = ClassOf(hwnd);
  const auto is = [&](const char* name) { return lstrcmpiA(windowClass.c_str(), name) == 0; };
  // Only meaningful for "Button" windows. Masking makes a default push button count as a button.
  const DWORD buttonType = DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK;
  switch (kind) {
    case ControlKind::Panel: return is("TPanel");
    case ControlKind::Button: return is("Button") && (buttonType == BS_PUSHBUTTON || buttonType == BS_DEFPUSHBUTTON);
    case ControlKind::CheckBox: return is("Button") && buttonType == BS_AUTOCHECKBOX;
    case ControlKind::ComboBox: return is("ComboBox");
    case ControlKind::Memo: return is("Edit") && HasStyle(hwnd, ES_MULTILINE);
    case ControlKind::Edit: return is("Edit") && !HasStyle(hwnd, ES_MULTILINE);
    case ControlKind::CheckListBox: return is("ListBox");
    case ControlKind::ProgressBar: return is("msctls_progress32");
    default: return false;
  }
}

// A list item's text. Across processes only the Unicode form arrives whole
// under Wine, so it is asked for and turned into the program's code page.
std::string ItemText(HWND list, UINT lengthMessage, UINT textMessage, int item) {
  const LRESULT length = SendMessageW(list, lengthMessage, WPARAM(item), 0);
  if (length < 0) return {};
  // The buffer holds twice the reported length plus 16 characters; the text is then cut at its
  // first zero.
  std::wstring wide(size_t(length) * 2 + 16, L'\0');
  SendMessageW(list, textMessage, WPARAM(item), LPARAM(wide.data()));
  wide.resize(wcslen(wide.c_str()));
  // Two bytes per wide character cover double-byte code pages. The resize keeps only the converted
  // bytes, which is zero if the conversion fails.
  std::string text(wide.size() * 2 + 1, '\0');
  text.resize(size_t(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), int(wide.size()), text.data(),
                                         int(text.size()), nullptr, nullptr)));
  return text;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

}  // namespace

Wizard::Wizard(SetupProcess& process) : process_(process) {}

bool Wizard::WaitForStartUp() {
  // Sets form_, which every Control lookup needs.
  form_ = process_.WaitForWindowOfClass(kWizardClass);
  if (!form_) return false;
  // Page 1 alone is not enough: the language list must have items before SelectLanguage can find
  // one.
  return WaitForPage(1) &&
         WaitUntil([&] { return SendMessageA(Control("ComboLangue"), CB_GETCOUNT, 0, 0) > 0; });
}

HWND Wizard::Control(std::string_view name) const {
  const ControlDesign* design = FindDesign(name);
  if (!design || !form_) return nullptr;
  // Counts the design entries of the same kind that come before this one. Two Button entries
  // before "BtnNext" make it the third push button by ID.
  size_t ordinal = 0;
  for (const ControlDesign& d : WizardDesign()) {
    if (d.name == name) break;
    if (d.kind == design->kind) ++ordinal;
  }
  std::vector<HWND> children;
  EnumChildWindows(form_, CollectChild, LPARAM(&children));
  // For kinds the wizard paints itself, no child matches, so Control returns null.
  std::erase_if(children, [&](HWND h) { return !IsWindowOfKind(h, design->kind); });
  // Sorted by control ID so the rank does not depend on the enumeration order.
  std::sort(children.begin(), children.end(), [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  return ordinal < children.size() ? children[ordinal] : nullptr;
}

int Wizard::Page() const {
  // Returns the first page whose panel is visible, or 0 when none is visible or the loading view
  // shows.
  for (int page = 1; page <= 5; ++page) {
    HWND panel = Control("Panel" + std::to_string(page));
    if (!panel || !HasStyle(panel, WS_VISIBLE)) continue;
    // The loading view is the last panel without its buttons.
    if (page == 5 && !Visible("BtnFinish") && !Visible("BtnCancel")) return 0;
    return page;
  }
  return 0;
}

bool Wizard::WaitForPage(int page) {
  // Polling also stops when the process ends, so Page() is checked again to tell that case from
  // success.
  return WaitUntil([&] { return Page() == page || !process_.Running(); }) && Page() == page;
}

void Wizard::Click(std::string_view name) { PostMessageA(Control(name), BM_CLICK, 0, 0); }

bool Wizard::Next() {
  const int page = Page();
  // On page 5, Finish is the button that moves forward.
  Click(page == 5 ? "BtnFinish" : "BtnNext");
  return WaitForPage(page + 1);
}

bool Wizard::SelectLanguage(std::string_view code, std::string_view nextCaption) {
  HWND combo = Control("ComboLangue");
  const std::string suffix = "(" + std::string(code) + ")";
  // Items are matched by their ending: code "FR" matches an item ending in "(FR)".
  const int count = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const std::string item = ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i);
    if (!item.ends_with(suffix)) continue;
    SendMessageA(combo, CB_SETCURSEL, WPARAM(i), 0);
    // CB_SETCURSEL raises no notification, so the CBN_SELCHANGE that a user's choice would cause
    // is posted to the parent.
    PostMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
    // Success means the wizard relabelled its Next button in the chosen language.
    return WaitUntil([&] { return Text("BtnNext") == nextCaption; });
  }
  return false;
}

std::vector<std::string> Wizard::GroupLines() const {
  HWND list = Control("Groupes");
  std::vector<std::string> lines;
  const int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    lines.push_back(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, i));
  }
  return lines;
}

// The space bar toggles the box of the selected line, as a user does it.
bool Wizard::ToggleGroupLine(std::string_view containing) {
  const std::vector<std::string> lines = GroupLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // The first line containing the text is used.
    if (lines[i].find(containing) == std::string::npos) continue;
    HWND list = Control("Groupes");
    SendMessageA(list, LB_SETCURSEL, WPARAM(i), 0);
    // Returns true as soon as the key is posted; the box changes only later.
    PostMessageA(list, WM_CHAR, ' ', 0);
    return true;
  }
  return false;
}

// Setting the text makes the edit notify EN_CHANGE as typing does, and once
// typing has paused the page's check may answer with a modal dialog: the
// text is sent from a thread of its own while this one answers the dialogs
// until the pause is well over.
std::vector<std::string> Wizard::SetDestination(const std::string& path) {
  HWND edit = Control("EditPath");
  // Shared so that the flag stays alive for the thread if it is detached.
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The handle and the path are captured by value, so the thread may outlive this call.
  std::thread sender([edit, path, done] {
    SendMessageA(edit, WM_SETTEXT, 0, LPARAM(path.c_str()));
    *done = true;
  });
  std::vector<std::string> answered;
  const auto answer = [&] {
    if (HWND dialog = process_.FindWindowOfClass(kMessageFormClass)) {
      answered.push_back(MessageFormText(dialog));
      AnswerMessageForm(dialog, Answer::Ok);
    }
  };
  // Answers message forms while the send is pending, until it returns or the process ends.
  WaitUntil([&] {
    answer();
    return done->load() || !process_.Running();
  });
  // Then keeps answering for three times kTypingPauseMs, covering a check that fires after typing
  // has paused.
  const auto pauseOver = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kTypingPauseMs);
  WaitUntil([&] {
    answer();
    return std::chrono::steady_clock::now() > pauseOver || !process_.Running();
  });
  // Joining a sender that is still blocked would hang the test, so it is detached instead.
  if (done->load()) {
    sender.join();
  } else {
    // The sender owns what it uses; it ends when the process does.
    sender.detach();
    answered.push_back("(the destination field did not take the text)");
  }
  return answered;
}

bool Wizard::Checked(std::string_view name) const {
  // An indeterminate box counts as unchecked.
  return SendMessageA(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Wizard::FinishAndWait(std::string_view okCaption, int timeoutMs) {
  Click("BtnFinish");
  return WaitForRunEnd(okCaption, timeoutMs);
}

bool Wizard::WaitForRunEnd(std::string_view okCaption, int timeoutMs) {
  // The run's end: Finish visible with okCaption and Cancel hidden; Finish alone may still show
  // its earlier caption.
  return WaitUntil([&] { return Visible("BtnFinish") && Text("BtnFinish") == okCaption && !Visible("BtnCancel"); },
                   timeoutMs);
}

HWND WaitForMessageForm(const SetupProcess& process, int timeoutMs) {
  return process.WaitForWindowOfClass(kMessageFormClass, timeoutMs);
}

std::string MessageFormText(HWND dialog) { return TextOf(GetDlgItem(dialog, kMessageTextId)); }

bool AnswerMessageForm(HWND dialog, Answer answer) {
  // The answer value is added to the first button ID to find its button.
  HWND button = GetDlgItem(dialog, kFirstButtonId + int(answer));
  if (!button) return false;
  PostMessageA(button, BM_CLICK, 0, 0);
  return WaitUntil([&] { return !IsWindow(dialog); });
}

std::string MessageBoxText(HWND box) {
  std::vector<HWND> children;
  EnumChildWindows(box, CollectChild, LPARAM(&children));
  std::string text;
  for (HWND child : children)
    if (lstrcmpiA(ClassOf(child).c_str(), "Static") == 0) text += TextOf(child);
  return text;
}

}  // namespace zarno::e2e
