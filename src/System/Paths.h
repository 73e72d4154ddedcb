#pragma once
// Windows path texts: drive letters or "\\server\share", backslashes (a
// forward slash counts as one), Windows-1252 bytes. An empty path has no
// folder or file part and never gains a backslash.
#include <string>
#include <string_view>

namespace zarno {

// The length of the root that path starts with, "C:\" or "\\server\share\"
// (the whole path for a share named without its final backslash),
// backslashes only; 0 when it starts with none.
size_t RootLength(std::string_view path);
// Drops one final backslash unless that leaves a drive root ("C:\") or the
// text is a lone backslash.
std::string StripTrailingBackslash(std::string_view path);
// Drops one final backslash whatever comes before it ("C:\" gives "C:").
std::string WithoutFinalBackslash(std::string_view path);
// Adds one backslash unless the text already ends in one.
std::string WithTrailingBackslash(std::string_view path);
// The text after the last "\", "/" or ":".
std::string FilePart(std::string_view path);
// Everything up to and including the last "\", "/" or ":".
std::string FolderPart(std::string_view path);
// The file part's extension (from its last ".") replaced by extension, or
// extension appended when the file part has none.
std::string ChangeFileExt(std::string_view path, std::string_view extension);
// The absolute form of path against the current folder ("C:\work\"), as
// Windows makes it: "." and ".." parts resolved, never above the drive root
// or the network share; a final reserved device name ("nul.txt") gives the
// device ("\\.\nul").
std::string ExpandFileName(std::string_view currentFolder, std::string_view path);

// A translated text made fit to be one part of a file name: "\\", "/", ":"
// and control characters are dropped, so it names nothing outside its folder.
std::string FileNamePart(std::string_view text);

}  // namespace zarno
