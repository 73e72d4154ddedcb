#include "InstallMain/InstalledFiles.h"

#include <algorithm>

#include "InstallPak/IniFile.h"
#include "InstallPak/NameFolding.h"

namespace zarno {

namespace {

// Primary weight: the letter without case or accent, grouped by kind.
int Weight(char c) {
  const uint8_t folded = UpperTable[uint8_t(c)];
  if (folded >= 'A' && folded <= 'Z') return 0x300 + folded;
  if (folded >= '0' && folded <= '9') return 0x200 + folded;
  return 0x100 + uint8_t(c);
}

bool LineLess(const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; }

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i)
    if (Weight(a[i]) != Weight(b[i])) return Weight(a[i]) < Weight(b[i]) ? -1 : 1;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Same letters: accents decide, case never does.
  for (size_t i = 0; i < common; ++i) {
    const uint8_t x = uint8_t(AnsiUpper(a[i])), y = uint8_t(AnsiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void InstalledFiles::Assign(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  if (sorted_) {
    sorted_ = false;
    MakeSorted();
  }
}

void InstalledFiles::RemoveFirst(size_t count) {
  lines_.erase(lines_.begin(), lines_.begin() + std::min(count, lines_.size()));
}

void InstalledFiles::MakeSorted() {
  std::stable_sort(lines_.begin(), lines_.end(), LineLess);
  lines_.erase(std::unique(lines_.begin(), lines_.end(),
                           [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) == 0; }),
               lines_.end());
  sorted_ = true;
}

void InstalledFiles::Add(std::string line) {
  if (!sorted_) {
    lines_.push_back(std::move(line));
    return;
  }
  auto at = std::lower_bound(lines_.begin(), lines_.end(), line, LineLess);
  if (at != lines_.end() && AnsiCompareText(*at, line) == 0) return;
  lines_.insert(at, std::move(line));
}

}  // namespace zarno
