/*
 * Helpers for path texts that start with a two-character drive. Parts splits on either slash.
 * ExpandFileName first builds one absolute text: a path with its own drive is kept, a path that
 * starts with a separator takes the current folder's drive, and anything else is appended to the
 * current folder. It then splits everything after the drive and rebuilds the path with
 * backslashes. LeavesFolder uses the same splitting to test entry names.
 */
#include "InstallMain/Paths.h"

#include <vector>

namespace zarno {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Empty parts are kept, so separators at the ends or doubled show up: "\a\\b\" gives "", "a", "",
// "b", "".
std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (IsSeparator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

std::string StripTrailingBackslash(std::string_view path) {
  // The size test keeps a lone "\" whole, and the ':' test keeps "C:\" whole.
  if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':')
    return std::string(path.substr(0, path.size() - 1));
  return std::string(path);
}

std::string WithTrailingBackslash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

std::string ExpandFileName(std::string_view currentFolder, std::string_view path) {
  std::string full;
  if (path.size() >= 2 && path[1] == ':') {
    full = path;
  } else if (!path.empty() && IsSeparator(path[0])) {
    // Example: "\x" against "D:\w\" gives "D:\x".
    full = std::string(currentFolder.substr(0, 2)) + std::string(path);
  } else {
    full = WithTrailingBackslash(currentFolder) + std::string(path);
  }
  const std::string drive = full.substr(0, 2);
  std::vector<std::string> kept;
  const std::vector<std::string> parts = Parts(std::string_view(full).substr(2));
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    // Empty parts come from doubled separators or the leading one and are dropped. An empty last
    // part is kept, so "C:\a\b\" comes back with its trailing backslash.
    if (part == "." || (part.empty() && !last)) continue;
    if (part == "..") {
      // A ".." at the root is dropped, so "C:\a\..\..\b" gives "C:\b".
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::string result = drive;
  for (size_t i = 0; i < kept.size(); ++i) result += "\\" + kept[i];
  // This happens when every part was removed: "C:\a\.." gives "C:\".
  if (kept.empty()) result += "\\";
  return result;
}

bool LeavesFolder(std::string_view entryName) {
  if (entryName.empty() || IsSeparator(entryName[0])) return true;
  // Any ':' counts, whether it forms a drive or a stream name.
  if (entryName.find(':') != std::string_view::npos) return true;
  for (const std::string& part : Parts(entryName))
    if (part == "..") return true;
  return false;
}

}  // namespace zarno
