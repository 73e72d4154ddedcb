#pragma once
// The list of everything the installation created, which becomes the body
// of the uninstall log. It holds lines as read until it is made sorted; from
// then on it stays sorted in the user locale's order without regard to case
// and keeps no duplicates.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarno {

// Negative, zero or positive, as the system's locale comparison answers.
using TextOrder = std::function<int(std::string_view, std::string_view)>;

class InstalledFiles {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  size_t Count() const { return lines_.size(); }

  // Replaces the lines, kept in the given order (and sorted when the list is).
  void Assign(std::vector<std::string> lines);
  void Clear() { lines_.clear(); }
  // Sorts the lines in that order, keeping the first of those that name the
  // same file: equal but for letter case. Lines the order finds equal that
  // name different files ("ae" and "æ") both stay, in byte order.
  void MakeSorted(TextOrder order);
  // Appends, or inserts in order once sorted; a line already present is ignored then.
  void Add(std::string line);

 private:
  int Compare(std::string_view a, std::string_view b) const;

  std::vector<std::string> lines_;
  bool sorted_ = false;
  TextOrder order_;
};

}  // namespace zarno
