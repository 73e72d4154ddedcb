#pragma once
#include "InstallPak/Pak.h"

namespace zarno::paktool {

// Writes an entry's file content (raw entries copied, compressed ones decoded);
// raises SetupError when the entry cannot be read or decoded.
void WriteEntryContent(TPak& pak, int32_t index, Stream& out);

}  // namespace zarno::paktool
