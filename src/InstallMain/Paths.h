#pragma once
// Windows path texts as the installation handles them.
#include <string>
#include <string_view>

namespace zarno {

// Drops one final backslash unless that leaves a drive root ("C:\") or the
// text is a lone backslash.
std::string StripTrailingBackslash(std::string_view path);
// Adds one backslash unless the text already ends in one.
std::string WithTrailingBackslash(std::string_view path);
// The absolute form of path against a current folder that starts with a
// drive ("C:\work\"): "." and ".." parts resolved, never above the root.
std::string ExpandFileName(std::string_view currentFolder, std::string_view path);
// Whether an entry name, put after a destination folder, would name
// something outside it: a drive, a leading backslash, a ".." part or a ":".
bool LeavesFolder(std::string_view entryName);

}  // namespace zarno
