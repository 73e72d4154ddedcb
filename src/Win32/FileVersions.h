#pragma once
// The fixed part of a file's version resource. version.dll is not on the
// system's list of known DLLs, so it is loaded when needed, once the DLL
// search is restricted, rather than imported.
#include <windows.h>

#include <string>

namespace zarno::win32 {

// False when the file has no version resource or it cannot be read.
bool ReadFixedFileVersion(const std::string& path, VS_FIXEDFILEINFO& version);

}  // namespace zarno::win32
