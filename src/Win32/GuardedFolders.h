#pragma once
// Folders whose content only administrators and the system may change, for
// the programs that Windows starts with administrator rights.
#include <cstdint>
#include <string>

namespace zarno::win32 {

// The folder's access list: full control for the system and administrators,
// read and run for users; nothing inherited from the parent, so a loose
// parent cannot loosen it.
inline constexpr char kGuardedAccess[] = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;GRGX;;;BU)";

// Creates the folder with that protection, or gives it to a folder that is
// there already (not a link); 0, or the system's error code.
uint32_t CreateGuardedFolder(const std::string& path);

}  // namespace zarno::win32
