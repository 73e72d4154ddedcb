/*
 * Builds the group page's list from packages and turns its ticks back into entry selections. Both
 * functions walk entries 1 to Count through Entry(i). Items hold pointers into the packages, so
 * the packages must outlive the lines.
 */
#include "InstallMain/Selection.h"

#include <string>

namespace zarno {
namespace {

constexpr char kItemIndent[] = "    ";

std::string HeaderText(const TPak& pak) {
  // The file name up to its first dot. Program packages list no items, so their header gets no
  // colon.
  std::string header = pak.FileName.substr(0, pak.FileName.find('.'));
  return pak.HasProgram ? header : header + ":";
}

std::string ItemText(const PakEntry& entry) {
  // The Version value of the entry's Info is used as the title, falling back to the entry name
  // when it is empty or there is no Info.
  const std::string title = entry.Info() ? entry.Info()->ReadString("Info", "Version") : std::string();
  return kItemIndent + (title.empty() ? entry.Name : title);
}

}  // namespace

std::vector<GroupLine> MakeGroupLines(const std::vector<std::unique_ptr<TPak>>& paks) {
  std::vector<GroupLine> lines;
  for (const auto& pak : paks) {
    if (pak->FullTextOnly) continue;
    lines.push_back({GroupLineKind::Header, HeaderText(*pak), pak.get()});
    if (pak->HasProgram) continue;
    for (int32_t i = 1; i <= pak->Count; ++i) {
      PakEntry& entry = pak->Entry(i);
      // This is a substring test, so ".DC3" may stand anywhere in the name.
      if (entry.Name.find(".DC3") != std::string::npos)
        lines.push_back({GroupLineKind::Item, ItemText(entry), pak.get(), &entry});
    }
  }
  return lines;
}

int64_t SelectEntries(const std::vector<GroupLine>& lines, const std::vector<std::unique_ptr<TPak>>& paks) {
  // Starts from a known state: program packages fully selected, every other entry unselected.
  for (const auto& pak : paks)
    for (int32_t i = 1; i <= pak->Count; ++i) pak->Entry(i).Selected = pak->HasProgram;
  // The full-text names of the ticked collections, each between dots.
  std::string names = ".";
  for (const GroupLine& line : lines) {
    if (line.kind != GroupLineKind::Item || !line.checked || !line.entry) continue;
    line.entry->Selected = true;
    names += line.entry->FullTextName + ".";
  }
  int64_t total = 0;
  for (const auto& pak : paks) {
    for (int32_t i = 1; i <= pak->Count; ++i) {
      PakEntry& entry = pak->Entry(i);
      // A full-text entry of a non-program package is decided only by the names, which overrides a
      // tick on it.
      if (!pak->HasProgram && entry.IsFullText)
        entry.Selected = names.find("." + entry.FullTextName + ".") != std::string::npos;
      if (entry.Selected) total += entry.StoredSize;
    }
  }
  return total;
}

}  // namespace zarno
