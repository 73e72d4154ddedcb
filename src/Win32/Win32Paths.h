#pragma once
// The folders the system names, and whether a folder exists.
#include <string>

namespace zarno::win32 {

// Whether the path names a folder, with or without its final backslash.
bool FolderExists(const std::string& path);
// The system's temporary folder with one trailing backslash (empty if none).
std::string GetTempDir();

}  // namespace zarno::win32
