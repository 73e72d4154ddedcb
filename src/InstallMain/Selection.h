#pragma once
// Which entries the installation copies, decided in one place for the group
// page's size line and for the Finish button.
#include <cstdint>
#include <memory>
#include <vector>

#include "InstallMain/InstallChoices.h"

namespace zarno {

// The group list for these packages, in their order: a header per package
// that is not only full-text indexes, and under the header of a package of
// collections one item per ".DC3" entry. Nothing is ticked.
std::vector<GroupLine> MakeGroupLines(const std::vector<std::unique_ptr<TPak>>& paks);

// Marks the entries to install: the collections of the ticked items, the
// full-text indexes they name (matched whole), every entry of a program
// package; every other entry is unmarked. Returns their stored bytes.
int64_t SelectEntries(const std::vector<GroupLine>& lines, const std::vector<std::unique_ptr<TPak>>& paks);

}  // namespace zarno
