#pragma once
// One line of the group list as start-up hands it to the wizard: a package's
// header (entry null) or one collection of it.
#include <string>

namespace zarno {

class TPak;
struct PakEntry;

struct GroupRow {
  std::string text;
  TPak* pak = nullptr;
  PakEntry* entry = nullptr;
};

}  // namespace zarno
