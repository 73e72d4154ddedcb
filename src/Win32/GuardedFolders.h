#pragma once
// Folders whose content only administrators and the system may change, for
// the programs that Windows starts with administrator rights.
#include <string>

#include "System/SystemServices.h"

namespace zarno::win32 {

// Creates the folder with that protection, or gives it to a folder that is
// there already (not a link); the system's error code otherwise.
SystemStatus CreateGuardedFolder(const std::string& path);

}  // namespace zarno::win32
