/*
 * Builds message dialogs from the dialog-unit spacing and measured texts, then hands them to the
 * host to show. Every LangMessageDlg and LangShowMessage variant funnels into
 * LangMessageDlgPosHelp, which repositions the laid-out form and adds help settings before
 * ShowModal. KeyDown and MessageDialogCopyText read the built form back for copying.
 */
#include "IniLang/MessageDialog.h"

#include <algorithm>

#include "IniLang/Localisation.h"

namespace zarno {
namespace {

constexpr int32_t kIconSize = 32;
constexpr uint16_t kVirtualKeyC = 0x43;

// Default button: OK, else Yes, else Retry. Escape: Cancel, else No, else OK.
DialogButton DefaultButtonOf(ButtonSet buttons) {
  // When the set holds none of the listed buttons, the button returned is absent, so no button
  // becomes default; the same holds for cancel below.
  if (buttons.Has(DialogButton::OK)) return DialogButton::OK;
  return buttons.Has(DialogButton::Yes) ? DialogButton::Yes : DialogButton::Retry;
}

DialogButton CancelButtonOf(ButtonSet buttons) {
  if (buttons.Has(DialogButton::Cancel)) return DialogButton::Cancel;
  return buttons.Has(DialogButton::No) ? DialogButton::No : DialogButton::OK;
}

std::string Divider() { return std::string(27, '-') + "\r\n"; }

}  // namespace

int32_t ButtonSet::Count() const {
  int32_t n = 0;
  // Counts the set bits among the 11 button ordinals.
  for (size_t b = 0; b < kDialogButtonCount; ++b) n += Has(DialogButton(b));
  return n;
}

int32_t MessageDialogs::ButtonWidth(ButtonSet buttons, int32_t minimum) {
  int32_t width = minimum;
  for (size_t b = 0; b < kDialogButtonCount; ++b) {
    if (!buttons.Has(DialogButton(b))) continue;
    // Zero marks an unmeasured entry; 8 pixels are added to the caption's measured width.
    if (buttonWidthCache_[b] == 0)
      buttonWidthCache_[b] = measurer_.SingleLine(localisation_.LangMessage(kDialogButtons[b].caption)).width + 8;
    width = std::max(width, buttonWidthCache_[b]);
  }
  return width;
}

MessageDialog MessageDialogs::CreateLangMessageDialog(std::string_view message, DialogKind kind, ButtonSet buttons) {
  MessageDialog dialog;
  dialog.form = MakeForm("MessageForm");
  Control& form = *dialog.form;
  const KindInfo& kindInfo = kDialogKinds[size_t(kind)];
  dialog.icon = kindInfo.icon;

  const DialogSpacing s = DialogSpacingFor(DialogUnits(measurer_));
  const int32_t buttonWidth = ButtonWidth(buttons, s.ButtonWidth);
  const TextSize screen = host_.ScreenSize();
  // The message wraps at half the screen width. An icon then adds its 32 pixels plus the
  // horizontal spacing beside the text and raises the height to at least 32.
  const TextSize text = measurer_.Wrapped(message, screen.width / 2);

  TextSize iconText = text;
  if (dialog.icon != DialogIcon::None) {
    iconText.width += kIconSize + s.HorzSpacing;
    iconText.height = std::max(iconText.height, kIconSize);
  }
  const int32_t n = buttons.Count();
  const int32_t buttonGroupWidth = n == 0 ? 0 : n * buttonWidth + (n - 1) * s.ButtonSpacing;
  // Example with units 6 × 13: margins are 12 and 13, spacings 15 and 16, buttons 75 × 23 with a
  // gap of 6. A 200 × 26 text with an icon and two buttons gives 247 × 32 for icon plus text and
  // 156 for the buttons, so the client area is 271 × 97.
  dialog.clientSize = {std::max(iconText.width, buttonGroupWidth) + 2 * s.HorzMargin,
                       iconText.height + s.ButtonHeight + s.VertSpacing + 2 * s.VertMargin};
  const TextSize frame = host_.FrameSize();
  const int32_t width = dialog.clientSize.width + frame.width;
  const int32_t height = dialog.clientSize.height + frame.height;
  form.SetBounds({screen.width / 2 - width / 2, screen.height / 2 - height / 2, width, height});

  form.SetStringProperty("Caption", kind == DialogKind::Custom ? host_.ApplicationTitle()
                                                                : localisation_.LangMessage(kindInfo.caption));
  if (dialog.icon != DialogIcon::None)
    form.AddControl(ControlKind::Image, "Image", &form).SetBounds({s.HorzMargin, s.VertMargin, kIconSize, kIconSize});

  Control& label = form.AddControl(ControlKind::Label, "Message", &form);
  label.SetStringProperty("Caption", std::string(message));
  // Without an icon this is just the margin; with one it is margin + 32 + spacing. In
  // right-to-left layouts the label's position is mirrored within the client area.
  int32_t labelLeft = iconText.width - text.width + s.HorzMargin;
  if (host_.RightToLeft()) labelLeft = dialog.clientSize.width - labelLeft - text.width;
  label.SetBounds({labelLeft, s.VertMargin, text.width, text.height});

  const DialogButton defaultButton = DefaultButtonOf(buttons), cancelButton = CancelButtonOf(buttons);
  // Buttons go left to right in DialogButton order, not the order given, starting from an x that
  // centres the whole group. They share one width and one top edge below the icon or text.
  int32_t x = (dialog.clientSize.width - buttonGroupWidth) / 2;
  for (size_t b = 0; b < kDialogButtonCount; ++b) {
    if (!buttons.Has(DialogButton(b))) continue;
    Control& button = form.AddControl(ControlKind::Button, "Btn" + std::to_string(b), &form);
    button.SetStringProperty("Caption", localisation_.LangMessage(kDialogButtons[b].caption));
    button.SetModalResult(kDialogButtons[b].result);
    button.SetDefault(DialogButton(b) == defaultButton);
    button.SetCancel(DialogButton(b) == cancelButton);
    button.SetBounds({x, iconText.height + s.VertMargin + s.VertSpacing, buttonWidth, s.ButtonHeight});
    x += buttonWidth + s.ButtonSpacing;
  }
  return dialog;
}

int32_t MessageDialogs::LangMessageDlgPosHelp(std::string_view message, DialogKind kind, ButtonSet buttons,
                                              int32_t helpContext, int32_t x, int32_t y,
                                              const std::string& helpFile) {
  MessageDialog dialog = CreateLangMessageDialog(message, kind, buttons);
  dialog.helpContext = helpContext;
  dialog.helpFile = helpFile;
  Bounds bounds = dialog.form->Bounds();
  // Negative coordinates keep the centred position. A given x is pulled back so the right edge
  // stays on screen (screen 1024, width 300, x 900 gives 724), while y is used as given.
  if (x >= 0) {
    int32_t screenWidth = host_.ScreenSize().width;
    bounds.left = x + bounds.width > screenWidth ? screenWidth - bounds.width : x;
  }
  if (y >= 0) bounds.top = y;
  dialog.form->SetBounds(bounds);
  return host_.ShowModal(dialog);
}

int32_t MessageDialogs::LangMessageDlg(std::string_view message, DialogKind kind, ButtonSet buttons,
                                       int32_t helpContext) {
  return LangMessageDlgPosHelp(message, kind, buttons, helpContext, -1, -1, "");
}

int32_t MessageDialogs::LangMessageDlgPos(std::string_view message, DialogKind kind, ButtonSet buttons,
                                          int32_t helpContext, int32_t x, int32_t y) {
  return LangMessageDlgPosHelp(message, kind, buttons, helpContext, x, y, "");
}

void MessageDialogs::LangShowMessagePos(std::string_view message, int32_t x, int32_t y) {
  // Uses the Custom kind: the application title as caption, no icon, only an OK button, and the
  // result is discarded.
  LangMessageDlgPos(message, DialogKind::Custom, {DialogButton::OK}, 0, x, y);
}

void MessageDialogs::LangShowMessage(std::string_view message) { LangShowMessagePos(message, -1, -1); }

bool MessageDialogs::KeyDown(const MessageDialog& dialog, uint16_t virtualKey, KeyModifiers modifiers) {
  // Ctrl must be held without Shift or Alt. Any other key returns false, so it is left for the
  // focused button.
  if (virtualKey != kVirtualKeyC || !modifiers.ctrl || modifiers.shift || modifiers.alt) return false;
  host_.Beep();
  host_.SetClipboardText(MessageDialogCopyText(dialog));
  return true;
}

std::string MessageDialogCopyText(const MessageDialog& dialog) {
  std::string text = Divider() + dialog.form->Caption() + "\r\n" + Divider();
  std::string buttons;
  // Components are visited in creation order (image, message, buttons), so button captions follow
  // DialogButton order, each followed by three spaces. Every "&" is then removed from the button
  // captions, but not from the message.
  for (const auto& component : dialog.form->Components()) {
    const Control* control = component->AsControl();
    if (!control) continue;
    if (control->Name() == "Message") text += control->Caption() + "\r\n" + Divider();
    if (control->Kind() == ControlKind::Button) buttons += control->Caption() + "   ";
  }
  buttons.erase(std::remove(buttons.begin(), buttons.end(), '&'), buttons.end());
  return text + buttons + "\r\n" + Divider();
}

}  // namespace zarno
