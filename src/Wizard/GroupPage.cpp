/*
 * Keeps the ticks of the page-3 group list consistent, totals the selection and fills the
 * description pane. Each toggle passes through ApplyTickRule. TakeTicks then copies every tick
 * into Choices.GroupLines, and SelectEntries recomputes the total shown on the size line. Each
 * header line is followed by its run of item lines, and HeaderOf and ItemsOf walk the list by that
 * layout.
 */
#include "InstallMain/Selection.h"
#include "Wizard/TextFormat.h"
#include "Wizard/WizardForm.h"

namespace zarno {
namespace {

constexpr int64_t kMebibyte = 1048576;
constexpr int64_t kDroppedExcess = 1024;

}  // namespace

// Example: one mebibyte plus 1023 bytes gives 2097151 / 1048576 = 1, and one mebibyte plus 1024
// bytes gives 2. Under 1024 bytes in all gives 0.
int64_t SizeLineMebibytes(int64_t bytes) { return (bytes + kMebibyte - kDroppedExcess) / kMebibyte; }

bool TForm1::IsItemLine(size_t line) const { return Choices.GroupLines.at(line).kind == GroupLineKind::Item; }

// The nearest header above an item line; the line itself when none is.
size_t TForm1::HeaderOf(size_t line) const {
  // Counts down from line - 1 to 0; the post-decrement in the test lets the unsigned index stop
  // without wrapping.
  for (size_t i = line; i-- > 0;)
    if (!IsItemLine(i)) return i;
  return line;
}

std::vector<size_t> TForm1::ItemsOf(size_t header) const {
  std::vector<size_t> items;
  for (size_t i = header + 1; i < Choices.GroupLines.size() && IsItemLine(i); ++i) items.push_back(i);
  return items;
}

void TForm1::ApplyTickRule(size_t line, bool fullEvaluation) {
  if (IsItemLine(line)) {
    // In a full evaluation only headers drive their items, so item lines are left as they are.
    if (fullEvaluation) return;
    const size_t header = HeaderOf(line);
    if (header == line) return;
    const std::vector<size_t> items = ItemsOf(header);
    // A header is ticked only when it has items and every one of them is ticked.
    bool all = !items.empty();
    for (size_t item : items) all = all && Groupes->ItemChecked(item);
    Groupes->SetItemChecked(header, all);
    return;
  }
  const bool ticked = Groupes->ItemChecked(line);
  const TPak* pak = Choices.GroupLines[line].pak;
  if (pak && pak->HasProgram) {
    // A package with a program may not be unticked: the message is shown and the tick is restored.
    if (ticked) return;
    dialogs_.LangShowMessage(lang_.LangMessage(msg::sExeProtect));
    Groupes->SetItemChecked(line, true);
    return;
  }
  const std::vector<size_t> items = ItemsOf(line);
  for (size_t item : items) Groupes->SetItemChecked(item, ticked);
  // A header without items cannot stay ticked.
  if (ticked && items.empty()) Groupes->SetItemChecked(line, false);
}

void TForm1::TakeTicks() {
  for (size_t line = 0; line < Choices.GroupLines.size(); ++line)
    Choices.GroupLines[line].checked = Groupes->ItemChecked(line);
}

void TForm1::GroupesClickCheck(const Control* sender) {
  if (sender) {
    if (Groupes->ItemIndex() >= 0) ApplyTickRule(size_t(Groupes->ItemIndex()), false);
  } else {
    for (size_t line = 0; line < Choices.GroupLines.size(); ++line) ApplyTickRule(line, true);
  }
  TakeTicks();
  Choices.TotalSize = SelectEntries(Choices.GroupLines, Choices.Paks);
  SizeLine->SetStringProperty(
      "Caption", FormatMessage(lang_.LangMessage(msg::sSize), {std::to_string(SizeLineMebibytes(Choices.TotalSize))}));
}

void TForm1::GroupesClick() {
  const int32_t line = Groupes->ItemIndex();
  if (line < 0) return;
  const GroupLine& row = Choices.GroupLines.at(size_t(line));
  std::string description;
  if (row.kind == GroupLineKind::Item) {
    if (row.entry && row.entry->Info()) {
      const std::string source = row.entry->Info()->ReadString("Info", "Source");
      const std::string copyright = row.entry->Info()->ReadString("Info", "Copyright");
      description = Trim(source);
      const std::string rights(Trim(copyright));
      if (!rights.empty()) description = description.empty() ? rights : description + "\r\n" + rights;
    }
  } else if (row.pak && row.pak->HasProgram) {
    description = lang_.LangMessage(msg::sExeProtect);
  }
  GroupDescription->SetStringProperty("Caption", description);
}

}  // namespace zarno
