#pragma once
// One line of the group list: a package's header, or, when its text begins
// with a space, an item standing for one collection entry. Start-up makes
// the lines; the group page ticks them; Finish turns ticks into selections.
#include <string>

#include "InstallPak/Pak.h"

namespace zarno {

struct GroupLine {
  std::string text;
  bool checked = false;
  PakEntry* entry = nullptr;  // behind item lines only
  TPak* pak = nullptr;        // the package the line belongs to
};

}  // namespace zarno
