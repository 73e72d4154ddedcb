#pragma once
// Path texts and the folders the system names.
#include <string>
#include <string_view>

namespace zarno::win32 {

// Drops one final backslash unless the text is a single character or the
// backslash follows a colon, so "C:\" and "\" stay as they are.
std::string StripTrailingBackslash(std::string_view path);
// Whether the path names a folder, with or without its final backslash.
bool FolderExists(const std::string& path);
// The system's temporary folder with one trailing backslash (empty if none).
std::string GetTempDir();
// Adds a backslash to a non-empty text that does not end in one.
std::string WithTrailingBackslash(std::string path);

}  // namespace zarno::win32
