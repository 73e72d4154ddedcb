#pragma once
// The common-controls updater that old Windows 95 systems need: saved into a
// folder of its own under the temporary folder and started from there.
#include <memory>
#include <string>

#include "InstallPak/Pak.h"
#include "InstallPak/PakFormat.h"
#include "System/SystemServices.h"

namespace zarno {

// The saved updater and a handle that keeps it as it was written: while it
// is held, nobody can write, replace or delete the file.
struct SavedSystemUpdate {
  std::string path;
  std::unique_ptr<Stream> held;
};

// Saves the entry into a new folder of a random name and returns it held;
// release it once the program has started. Neither a file nor a folder that
// someone placed in the temporary folder beforehand is ever used. Raises a
// SetupError when no folder can be made or the file changed under our hands.
SavedSystemUpdate SaveSystemUpdate(SystemServices& services, TPak& mainPak, int32_t index,
                                   const std::string& tempFolder);

}  // namespace zarno
