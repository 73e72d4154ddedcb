/*
 * Applies a language table to windows. Each form reads its own section, then TranslateComponent
 * walks the ownership tree depth first and builds keys such as "Panel1.Edit1.Caption" from the
 * chain of owner names. Every caption, hint, memo line and list item goes through ReadTranslation,
 * while font names and sizes are read raw.
 */
#include "IniLang/FormTranslation.h"

#include "Controls/Control.h"
#include "InstallPak/IniFile.h"

namespace zarno {
namespace {

std::string WithoutFirstAmpersand(std::string text) {
  if (size_t amp = text.find('&'); amp != std::string::npos) text.erase(amp, 1);
  return text;
}

bool OwnsComponents(const Component& component) { return !component.Components().empty(); }

void TranslateFont(Control& control, const std::string& name, const IniFile& table, std::string_view section) {
  // Unnamed controls and controls without a font are skipped. Otherwise the charset is set even
  // when neither font key exists, and a size of 0 or a missing size key leaves the size unchanged.
  if (!control.Font() || control.Name().empty()) return;
  if (std::string font = table.ReadString(section, name + ".Font.name"); !font.empty()) control.SetFontName(font);
  if (int32_t size = table.ReadInteger(section, name + ".Font.size", 0); size != 0) control.SetFontSize(size);
  control.SetFontCharset(TranslationCharset);
}

}  // namespace

std::string ReadTranslation(const IniFile& table, std::string_view section, std::string_view key,
                            const Branding& branding) {
  std::string value = table.ReadString(section, key);
  // An empty value comes back without expansion, and callers treat empty as "no translation".
  if (value.empty()) return value;
  if (value[0] == '%') {
    // "%Dlg.Title" reads key "Title" of section "Dlg". A value without a dot, or one whose
    // reference is empty, is kept verbatim, and the referenced text is not resolved a second time.
    if (size_t dot = value.find('.'); dot != std::string::npos) {
      std::string referenced = table.ReadString(value.substr(1, dot - 1), value.substr(dot + 1));
      if (!referenced.empty()) value = std::move(referenced);
    }
  }
  return ExpandProductMarkers(std::move(value), branding);
}

void TranslateForms(std::span<Component* const> windows, const IniFile* table, const Branding& branding) {
  if (!table) return;
  for (Component* component : windows) {
    Control* window = component ? component->AsControl() : nullptr;
    if (!window || window->Kind() != ControlKind::Form) continue;
    const std::string& section = window->Name();
    if (std::string font = table->ReadString(section, "font.name"); !font.empty()) window->SetFontName(font);
    if (int32_t size = table->ReadInteger(section, "font.size", 0); size != 0) window->SetFontSize(size);
    if (std::string caption = ReadTranslation(*table, section, "Caption", branding); !caption.empty())
      window->SetStringProperty("Caption", caption);
    TranslateComponent(*window, "", *table, section, branding);
  }
}

void TranslateComponent(Component& parent, std::string_view prefix, const IniFile& table,
                        std::string_view section, const Branding& branding) {
  if (Control* control = parent.AsControl(); control && control->Font() && !control->Name().empty())
    control->SetFontCharset(TranslationCharset);
  for (const auto& owned : parent.Components()) {
    Component& component = *owned;
    Control* control = component.AsControl();
    const std::string name = std::string(prefix) + component.Name();
    bool isRadioGroup = control && control->Kind() == ControlKind::RadioGroup;
    // Owned components are translated before their owner's own properties. A radio group's owned
    // components are not walked, because its texts come from the items[] keys below. Components
    // that are not controls are still walked but get no properties.
    if (!isRadioGroup && OwnsComponents(component))
      TranslateComponent(component, name + ".", table, section, branding);
    if (!control) continue;

    std::string caption = ReadTranslation(table, section, name + ".Caption", branding);
    if (!caption.empty()) control->SetStringProperty("Caption", caption);
    std::string hint = ReadTranslation(table, section, name + ".Hint", branding);
    // A hint of exactly "&" reuses the caption just read without its first "&", so "&Save" gives
    // "Save". With no translated caption, the hint stays empty and is not set.
    if (hint == "&") hint = WithoutFirstAmpersand(caption);
    if (!hint.empty()) control->SetStringProperty("Hint", hint);

    TranslateFont(*control, name, table, section);

    if (control->Kind() == ControlKind::Memo) {
      // Every memo line is overwritten, so a line without a key becomes empty; list items below
      // are replaced only when a translation exists.
      for (size_t i = 0; i < control->Strings().size(); ++i)
        control->SetString(i, ReadTranslation(table, section, name + ".lines[" + std::to_string(i) + "]", branding));
    }
    if (control->Kind() == ControlKind::RadioGroup || control->Kind() == ControlKind::ComboBox) {
      for (size_t i = 0; i < control->Strings().size(); ++i) {
        std::string item = ReadTranslation(table, section, name + ".items[" + std::to_string(i) + "]", branding);
        if (!item.empty()) control->SetString(i, item);
      }
    }
  }
}

}  // namespace zarno
