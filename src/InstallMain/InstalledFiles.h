#pragma once
// The list of everything the installation created, which becomes the body
// of the uninstall log. It holds lines as read until it is made sorted; from
// then on it stays sorted without regard to case and keeps no duplicates.
#include <string>
#include <string_view>
#include <vector>

namespace zarno {

// Text order as the system's locale compares without regard to case:
// symbols before digits before letters, accented letters beside their base
// letter. Negative, zero or positive.
int AnsiCompareText(std::string_view a, std::string_view b);

class InstalledFiles {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  size_t Count() const { return lines_.size(); }

  // Replaces the lines, kept in the given order (and sorted when the list is).
  void Assign(std::vector<std::string> lines);
  void Clear() { lines_.clear(); }
  void RemoveFirst(size_t count);
  // Sorts the lines, keeping the first of those equal but for case.
  void MakeSorted();
  // Appends, or inserts in order once sorted; a line already present is ignored then.
  void Add(std::string line);

 private:
  std::vector<std::string> lines_;
  bool sorted_ = false;
};

}  // namespace zarno
