#pragma once
// The common-controls updater that old Windows 95 systems need: saved into a
// folder of its own under the temporary folder and started from there.
#include <string>

#include "InstallPak/Pak.h"
#include "InstallPak/PakFormat.h"
#include "System/SystemServices.h"

namespace zarno {

// Saves the entry into a folder that did not exist before and returns the
// file's path. A file of that name lying in the temporary folder already is
// never the one started: anyone could have put it there.
std::string SaveSystemUpdate(SystemServices& services, TPak& mainPak, int32_t index, const std::string& tempFolder);

}  // namespace zarno
