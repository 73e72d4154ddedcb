#pragma once
// Modal message dialogs whose caption and button texts follow the chosen
// language. The dialog is built here as a window of the control model; the
// dialog host shows it and answers with the result of the pressed button.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "Controls/Control.h"
#include "IniLang/DialogLayout.h"
#include "IniLang/Messages.h"

namespace zarno {

class Localisation;

enum class DialogKind : uint8_t { Warning, Error, Information, Confirmation, Custom };

// In this order; the ordinal names the button ("Btn" + ordinal).
enum class DialogButton : uint8_t { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
inline constexpr size_t kDialogButtonCount = 11;

class ButtonSet {
 public:
  constexpr ButtonSet(std::initializer_list<DialogButton> buttons) {
    for (DialogButton b : buttons) bits_ |= uint16_t(1u << unsigned(b));
  }
  constexpr bool Has(DialogButton b) const { return (bits_ >> unsigned(b)) & 1u; }
  int32_t Count() const;

 private:
  uint16_t bits_ = 0;
};

// Modal results of the buttons.
inline constexpr int32_t mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                         mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

struct ButtonInfo {
  Message caption;
  int32_t result;  // the Help button returns none and leaves the dialog open
};

inline constexpr std::array<ButtonInfo, kDialogButtonCount> kDialogButtons{{
    {msg::SMsgDlgYes, mrYes},
    {msg::SMsgDlgNo, mrNo},
    {msg::SMsgDlgOk, mrOk},
    {msg::SMsgDlgCancel, mrCancel},
    {msg::SMsgDlgAbort, mrAbort},
    {msg::SMsgDlgRetry, mrRetry},
    {msg::SMsgDlgIgnore, mrIgnore},
    {msg::SMsgDlgAll, mrAll},
    {msg::SMsgDlgNoToAll, mrNoToAll},
    {msg::SMsgDlgYesToAll, mrYesToAll},
    {msg::SMsgDlgHelp, mrNone},
}};

enum class DialogIcon : uint8_t { None, Exclamation, Stop, Information, Question };

struct KindInfo {
  Message caption;  // Custom dialogs show the application title instead
  DialogIcon icon;
};

inline constexpr std::array<KindInfo, 5> kDialogKinds{{
    {msg::SMsgDlgWarning, DialogIcon::Exclamation},
    {msg::SMsgDlgError, DialogIcon::Stop},
    {msg::SMsgDlgInformation, DialogIcon::Information},
    {msg::SMsgDlgConfirm, DialogIcon::Question},
    {{}, DialogIcon::None},
}};

// A built dialog: the window (owning "Image", "Message" and the buttons),
// its client size, the icon to show and the help settings.
struct MessageDialog {
  std::unique_ptr<Control> form;
  TextSize clientSize;
  DialogIcon icon = DialogIcon::None;
  int32_t helpContext = 0;
  std::string helpFile;
};

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// The window system's side of the dialogs. Tests answer it.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual TextSize ScreenSize() = 0;
  // What a dialog border and title add to the client size.
  virtual TextSize FrameSize() = 0;
  virtual std::string ApplicationTitle() = 0;
  virtual bool RightToLeft() = 0;
  // Shows the dialog modally and returns the result of the button pressed;
  // Escape presses the cancel button, Enter the default one. The Help button
  // (result none) leaves the dialog open. Keys go to MessageDialogs::KeyDown
  // before the focused button sees them.
  virtual int32_t ShowModal(MessageDialog& dialog) = 0;
  virtual void Beep() = 0;
  // Replaces the clipboard's text; raises SetupError "Cannot open clipboard".
  virtual void SetClipboardText(const std::string& text) = 0;
};

// The dialogs of one run; the program keeps one instance. Button widths are
// measured once per run, in the language current at that moment, and never
// shrink.
class MessageDialogs {
 public:
  MessageDialogs(const Localisation& localisation, DialogHost& host, TextMeasurer& measurer)
      : localisation_(localisation), host_(host), measurer_(measurer) {}

  // Laid out and centred on the screen, not shown.
  MessageDialog CreateLangMessageDialog(std::string_view message, DialogKind kind, ButtonSet buttons);

  int32_t LangMessageDlgPosHelp(std::string_view message, DialogKind kind, ButtonSet buttons, int32_t helpContext,
                                int32_t x, int32_t y, const std::string& helpFile);
  int32_t LangMessageDlg(std::string_view message, DialogKind kind, ButtonSet buttons, int32_t helpContext);
  int32_t LangMessageDlgPos(std::string_view message, DialogKind kind, ButtonSet buttons, int32_t helpContext,
                            int32_t x, int32_t y);
  void LangShowMessagePos(std::string_view message, int32_t x, int32_t y);
  void LangShowMessage(std::string_view message);

  // A key pressed while the dialog has the focus: Ctrl+C (Ctrl alone) beeps
  // and copies the dialog's texts. True when the key was used.
  bool KeyDown(const MessageDialog& dialog, uint16_t virtualKey, KeyModifiers modifiers);

 private:
  int32_t ButtonWidth(ButtonSet buttons, int32_t minimum);

  const Localisation& localisation_;
  DialogHost& host_;
  TextMeasurer& measurer_;
  std::array<int32_t, kDialogButtonCount> buttonWidthCache_{};
};

// The text the copy key puts on the clipboard: caption, message and button
// captions (without "&") between dividers of 27 "-".
std::string MessageDialogCopyText(const MessageDialog& dialog);

}  // namespace zarno
