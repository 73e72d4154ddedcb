/*
 * Keeps the list of installed paths. Once sorted, it is ordered by the injected locale order, with
 * a case-folded byte order breaking ties. Compare joins the two orders. MakeSorted sorts, drops
 * lines that differ only in case, and switches Add from appending to binary-search insertion.
 * Assign re-sorts when the list is already sorted, and Clear keeps that state.
 */
#include "InstallMain/InstalledFiles.h"

#include <algorithm>

#include "InstallPak/IniFile.h"

namespace zarno {

namespace {

// Byte order of the upper-case texts: zero exactly when both name the same
// file on Windows.
int CompareFolded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const uint8_t x = uint8_t(AnsiUpper(a[i])), y = uint8_t(AnsiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // "abc" and "ABCD" agree on three bytes, so the shorter one comes first and the result is -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int InstalledFiles::Compare(std::string_view a, std::string_view b) const {
  const int order = order_(a, b);
  // The locale may call "ae" and "æ" equal. The byte order still tells them apart, so only lines
  // differing in case compare as zero.
  return order != 0 ? order : CompareFolded(a, b);
}

void InstalledFiles::Assign(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  if (sorted_) MakeSorted(order_);
}

void InstalledFiles::MakeSorted(TextOrder order) {
  order_ = std::move(order);
  const auto less = [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; };
  // Stable, so of lines equal but for case the first one read stays first, and unique keeps that
  // one.
  std::stable_sort(lines_.begin(), lines_.end(), less);
  lines_.erase(std::unique(lines_.begin(), lines_.end(),
                           [this](const std::string& a, const std::string& b) { return Compare(a, b) == 0; }),
               lines_.end());
  sorted_ = true;
}

void InstalledFiles::Add(std::string line) {
  if (!sorted_) {
    lines_.push_back(std::move(line));
    return;
  }
  auto at = std::lower_bound(lines_.begin(), lines_.end(), line,
                             [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  // Adding "C:\A.TXT" when "c:\a.txt" is present finds it at the lower bound, and the new line is
  // dropped.
  if (at != lines_.end() && Compare(*at, line) == 0) return;
  lines_.insert(at, std::move(line));
}

}  // namespace zarno
