/*
 * Fills the language combo box from the available languages and switches the window's language
 * when the user picks one. Each combo line is a display name followed by the code in parentheses.
 * ComboLangueChange reads the code back from that text, so both must keep this format.
 */
#include "IniLang/FormTranslation.h"
#include "IniLang/LanguageCodes.h"
#include "Wizard/WizardForm.h"

namespace zarno {
namespace {

constexpr size_t kMaxNameChars = 255;

// The k-th (from 0) comma-separated field; a line feed right after a comma
// is skipped, a missing field is empty.
std::string NameField(std::string_view names, size_t k) {
  size_t start = 0;
  for (size_t field = 0; field < k; ++field) {
    size_t comma = names.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
    if (start < names.size() && names[start] == '\n') ++start;
  }
  // With no further comma, find returns npos and substr takes the rest. For example, field 1 of
  // "a,\nb,c" starts after the skipped line feed and is "b".
  std::string_view field = names.substr(start, names.find(',', start) - start);
  return std::string(field.substr(0, kMaxNameChars));
}

}  // namespace

void TForm1::FillLanguageList() {
  ComboLangue->SetStrings({});
  const std::string names = lang_.LangMessage(msg::sLangues);
  int32_t selected = -1;
  for (size_t k = 1; k <= LanguageCodes.size(); ++k) {
    if (!LanguageAvailable[k]) continue;
    const std::string_view code = LanguageCodes[k - 1].code;
    std::string name = NameField(names, k - 1);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = char(name[0] - 'a' + 'A');
    // The combo's current count is the index this line is about to get. When the current code is
    // unavailable, -1 remains and nothing is selected.
    if (code == Choices.LanguageCode) selected = int32_t(ComboLangue->Strings().size());
    ComboLangue->AddString(name + " (" + std::string(code) + ")");
  }
  ComboLangue->SetItemIndex(selected);
}

void TForm1::ComboLangueChange() {
  const int32_t selected = ComboLangue->ItemIndex();
  if (selected < 0) return;
  const std::string& line = ComboLangue->Strings()[size_t(selected)];
  const size_t open = line.find('(');
  if (open == std::string::npos || line.size() < open + 2) return;
  // Drops the parenthesis and the last character: "Name (FR)" has open 5 and size 9, giving
  // substr(6, 2).
  const std::string code = line.substr(open + 1, line.size() - open - 2);
  if (FindLanguageCode(code) < 0) return;

  // The table is cleared first, so a code with no message file in the main package leaves no table
  // loaded.
  lang_.SetLanguageTable(nullptr);
  const int32_t entry = MainPak ? MainPak->FindEntry(code + ".MSG") : 0;
  if (entry >= 1) {
    lang_.SetLanguageTable(MainPak->ExtractIni(entry));
    Component* const windows[] = {form_.get()};
    TranslateForms(windows, lang_.LanguageTable(), lang_.GetBranding());
  }
  Choices.LanguageCode = code;
  if (CurrentPage >= 1) ShowPage(CurrentPage);

  // Ticking every header and then re-evaluating selects every item again and rewrites the size
  // line in the new language.
  for (size_t line = 0; line < Groupes->Strings().size(); ++line)
    if (!IsItemLine(line)) Groupes->SetItemChecked(line, true);
  GroupesClickCheck(nullptr);
}

void TForm1::LoadLicenceText() { MemoLicence->SetText(lang_.LangMessage(msg::sLicence)); }

}  // namespace zarno
