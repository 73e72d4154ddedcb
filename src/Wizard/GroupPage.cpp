#include "Wizard/TextFormat.h"
#include "Wizard/WizardForm.h"

namespace zarno {
namespace {

constexpr int64_t kMebibyte = 1048576;
constexpr int64_t kDroppedExcess = 1024;

}  // namespace

int64_t SizeLineMebibytes(int64_t bytes) { return (bytes + kMebibyte - kDroppedExcess) / kMebibyte; }

bool TForm1::IsItemLine(size_t line) const {
  const std::string& text = Groupes->Strings().at(line);
  return !text.empty() && text[0] == ' ';
}

// The nearest header above an item line; the line itself when none is.
size_t TForm1::HeaderOf(size_t line) const {
  for (size_t i = line; i-- > 0;)
    if (!IsItemLine(i)) return i;
  return line;
}

std::vector<size_t> TForm1::ItemsOf(size_t header) const {
  std::vector<size_t> items;
  for (size_t i = header + 1; i < Groupes->Strings().size() && IsItemLine(i); ++i) items.push_back(i);
  return items;
}

void TForm1::ApplyTickRule(size_t line, bool fullEvaluation) {
  if (IsItemLine(line)) {
    if (fullEvaluation) return;
    const size_t header = HeaderOf(line);
    if (header == line) return;
    const std::vector<size_t> items = ItemsOf(header);
    bool all = !items.empty();
    for (size_t item : items) all = all && Groupes->ItemChecked(item);
    Groupes->SetItemChecked(header, all);
    return;
  }
  const bool ticked = Groupes->ItemChecked(line);
  const TPak* pak = line < rows_.size() ? rows_[line].pak : nullptr;
  if (pak && pak->HasProgram) {
    if (ticked) return;
    dialogs_.LangShowMessage(lang_.LangMessage(msg::sExeProtect));
    Groupes->SetItemChecked(line, true);
    return;
  }
  const std::vector<size_t> items = ItemsOf(line);
  for (size_t item : items) Groupes->SetItemChecked(item, ticked);
  if (ticked && items.empty()) Groupes->SetItemChecked(line, false);
}

// Stored bytes of the ticked collections, of the full-text indexes they name
// (each once, matched whole between dots) and of every program package.
int64_t TForm1::ComputeTotalSize() {
  int64_t total = 0;
  std::string names = ".";
  for (size_t line = 0; line < rows_.size() && line < Groupes->Strings().size(); ++line) {
    const PakEntry* entry = rows_[line].entry;
    if (!IsItemLine(line) || !entry || !Groupes->ItemChecked(line)) continue;
    total += entry->StoredSize;
    names += entry->FullTextName + ".";
  }
  for (const auto& pak : Choices.Paks) {
    for (int32_t i = 1; i <= pak->Count; ++i) {
      PakEntry& entry = pak->Entry(i);
      if (pak->HasProgram) {
        total += entry.StoredSize;
      } else if (entry.IsFullText) {
        entry.Selected = names.find("." + entry.FullTextName + ".") != std::string::npos;
        if (entry.Selected) total += entry.StoredSize;
      }
    }
  }
  return total;
}

void TForm1::GroupesClickCheck(const Control* sender) {
  if (sender) {
    if (Groupes->ItemIndex() >= 0) ApplyTickRule(size_t(Groupes->ItemIndex()), false);
  } else {
    for (size_t line = 0; line < Groupes->Strings().size(); ++line) ApplyTickRule(line, true);
  }
  Choices.TotalSize = ComputeTotalSize();
  outLabel6->SetStringProperty(
      "Caption", FormatMessage(lang_.LangMessage(msg::sSize), {std::to_string(SizeLineMebibytes(Choices.TotalSize))}));
}

void TForm1::GroupesClick() {
  const int32_t line = Groupes->ItemIndex();
  if (line < 0) return;
  const GroupRow* row = size_t(line) < rows_.size() ? &rows_[size_t(line)] : nullptr;
  std::string description;
  if (IsItemLine(size_t(line))) {
    if (row && row->entry && row->entry->Info) {
      const std::string source = row->entry->Info->ReadString("Info", "Source");
      const std::string copyright = row->entry->Info->ReadString("Info", "Copyright");
      description = Trim(source);
      const std::string rights(Trim(copyright));
      if (!rights.empty()) description = description.empty() ? rights : description + "\r\n" + rights;
    }
  } else if (row && row->pak && row->pak->HasProgram) {
    description = lang_.LangMessage(msg::sExeProtect);
  }
  Label9->SetStringProperty("Caption", description);
}

}  // namespace zarno
