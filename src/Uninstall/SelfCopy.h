#pragma once
// A running program cannot delete its own file. So once the uninstaller has
// removed the rest, it starts a copy of itself from a folder of its own under
// the temporary folder; the copy waits for the original to end, removes its
// file and its folder when empty, and has itself removed at the next start
// of Windows.
#include <windows.h>

#include <string>

namespace zarno {

class SystemServices;

// False when the copy could not be made or started.
bool StartRemovalCopy(SystemServices& services, const std::string& programPath);
// In the copy: the original's part once it has ended.
void FinishRemoval(SystemServices& services, DWORD originalProcess, const std::string& originalProgram);

}  // namespace zarno
