#pragma once
// Shortcut files with the folder they need, told to the shell.
#include <string>

#include "System/SystemServices.h"

namespace zarno {

class InstalledFiles;

// Saves link.linkFile + ".lnk" (the other fields as given), creating its
// folder when missing (that one folder; no shortcut when it cannot be made).
// The link path is recorded first, then a folder that had to be created
// (with its trailing backslash).
void CreateShortcut(SystemServices& services, ShellLink link, InstalledFiles* record);

}  // namespace zarno
