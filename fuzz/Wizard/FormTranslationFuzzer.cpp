// Any bytes as the language file chosen on the first page: the wizard
// window is translated from it, the language list and the licence are
// filled, and the leave question is laid out with its translated buttons.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "IniLang/FormTranslation.h"
#include "IniLang/LanguageCodes.h"
#include "System/HostServices.h"
#include "Wizard/WizardForm.h"

namespace {

using namespace zarno;

// One object serves as dialog host, text measurer and wizard host. It reports a fixed 1024 × 768
// screen and measures text at 6 pixels per byte and 13 high, so "Setup" measures 30 × 13.
// ShowModal returns 0 without showing anything.
class QuietScreen : public DialogHost, public TextMeasurer, public WizardHost {
 public:
  TextSize ScreenSize() override { return {1024, 768}; }
  TextSize FrameSize() override { return {6, 25}; }
  std::string ApplicationTitle() override { return "Setup"; }
  bool RightToLeft() override { return false; }
  int32_t ShowModal(MessageDialog&) override { return 0; }
  void Beep() override {}
  void SetClipboardText(const std::string&) override {}
  TextSize SingleLine(std::string_view text) override { return {int32_t(text.size()) * 6, 13}; }
  TextSize Wrapped(std::string_view text, int32_t) override { return {int32_t(text.size()) * 6, 13}; }
  void ProcessMessages() override {}
  void Repaint() override {}
  void Close() override {}
  void ShowHourglass(bool) override {}
  void StartTypingPause() override {}
};

// Walks the owned components recursively. Only controls with a published font and a nonempty name
// must carry TranslationCharset. Unnamed controls are exempt, but their own components are still
// checked.
bool EveryFontIsAnsi(const Component& parent) {
  for (const auto& component : parent.Components()) {
    const Control* control = component->AsControl();
    if (!control) continue;
    if (control->Font() && !control->Name().empty() && control->Font()->charset != TranslationCharset) return false;
    if (!EveryFontIsAnsi(*control)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HostServices services;
  QuietScreen screen;
  Localisation lang;
  MessageDialogs dialogs(lang, screen, screen);
  TForm1 wizard(services, lang, dialogs, screen);

  // The table must be set before TranslateForms reads it. The run aborts if translation leaves any
  // named control's font on another charset.
  lang.SetLanguageTable(std::make_unique<IniFile>(std::string_view(reinterpret_cast<const char*>(data), size)));
  Component* const windows[] = {&wizard.Form()};
  TranslateForms(windows, lang.LanguageTable(), lang.GetBranding());
  if (!EveryFontIsAnsi(wizard.Form())) std::abort();

  // Every language is marked available, so the list is filled with each of them.
  wizard.LanguageAvailable.fill(true);
  wizard.FillLanguageList();
  wizard.LoadLicenceText();
  // The leave question is built from its translated message with Yes and No buttons, which runs
  // the dialog layout on fuzzed text.
  dialogs.CreateLangMessageDialog(lang.LangMessage(msg::SExitSetupMessage), DialogKind::Confirmation,
                                  ButtonSet{DialogButton::Yes, DialogButton::No});
  return 0;
}
