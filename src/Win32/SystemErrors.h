#pragma once
// The system's own words for an error code, as the error texts quote them.
#include <windows.h>

#include <string>

namespace zarno::win32 {

std::string SystemMessage(DWORD code);

}  // namespace zarno::win32
