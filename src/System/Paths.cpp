/*
 * Works on Windows path texts alone, without touching the file system. ExpandFileName carries the
 * main path: it turns slashes into backslashes and picks a root, either a drive or a network
 * share, with SplitRoot. It joins a relative rest to the current folder and hands root and rest to
 * Resolve, which collapses "." and "..", trims final dots and spaces and turns device names into
 * "\\.\" paths. The smaller helpers cut a path at its last separator or colon, or add or drop one
 * final backslash.
 */
#include "System/Paths.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace zarno {

namespace {

// The index just past the last backslash, slash or colon, or 0 when there is none: "C:x.txt" gives
// 2.
size_t FilePartStart(std::string_view path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

std::string WithBackslashes(std::string_view path) {
  std::string result(path);
  for (char& c : result)
    if (c == '/') c = '\\';
  return result;
}

// Only the colon is checked, not whether the first character is a letter.
bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

bool SameLetter(char a, char b) {
  // Only ASCII letters are folded; Windows-1252 accented letters compare by their bytes.
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  return upper(a) == upper(b);
}

// Where ".." stops: "C:" for a drive path, "\\server\share" for a network
// path, with the text that follows it.
struct RootAndRest {
  std::string root;
  std::string rest;
};

// For "\\srv\sh\a\b" the root stops before the backslash after the share, giving "\\srv\sh" and
// "\a\b"; a share with no later backslash is all root.
RootAndRest SplitRoot(const std::string& path) {
  if (HasDrive(path)) return {path.substr(0, 2), path.substr(2)};
  if (path.rfind("\\\\", 0) != 0) return {"", path};
  size_t end = path.find('\\', 2);
  if (end != std::string::npos) end = path.find('\\', end + 1);
  if (end == std::string::npos) return {path, ""};
  return {path.substr(0, end), path.substr(end)};
}

// Windows drops one final dot from every part, and every final dot and space
// from the last part when the path does not end in a separator.
void DropFinalDots(std::vector<std::string>& parts, bool endsInSeparator) {
  for (std::string& part : parts)
    if (!part.empty() && part.back() == '.') part.pop_back();
  // A trailing separator keeps the last part's spaces and further dots: "a..\" keeps "a.", while a
  // last part "a.. " becomes "a".
  if (endsInSeparator || parts.empty()) return;
  std::string& last = parts.back();
  while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.pop_back();
}

// The device a last part names, whatever its extension: "nul.txt" is "nul".
std::string DeviceName(const std::string& part) {
  // The base ends at the first dot or colon, less trailing spaces, so "NUL .txt" and "com1:" both
  // count; the original spelling is what is returned.
  std::string base = part.substr(0, part.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::string upper;
  for (char c : base) upper += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
      upper == "CONOUT$")
    return base;
  // Only COM1 to COM9 and LPT1 to LPT9 count; "COM0" and "COM10" give an empty name.
  const bool numbered = upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) &&
                        upper[3] >= '1' && upper[3] <= '9';
  return numbered ? base : std::string();
}

// Empty parts are dropped, so doubled backslashes collapse; ".." removes the last kept part but
// never the root: rest "\a\..\..\b" under "C:" gives "C:\b".
std::string Resolve(const std::string& root, const std::string& rest) {
  std::vector<std::string> parts;
  std::string part;
  bool endsInSeparator = !rest.empty() && rest.back() == '\\';
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i < rest.size() && rest[i] != '\\') {
      part += rest[i];
      continue;
    }
    const bool last = i == rest.size();
    if (part == "." || part == "..") {
      if (part == ".." && !parts.empty()) parts.pop_back();
      // A final "." or ".." leaves no trailing backslash: "\a\b\.." under "C:" gives "C:\a".
      if (last) endsInSeparator = false;
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    part.clear();
  }
  DropFinalDots(parts, endsInSeparator);
  // Device names are not looked for under a network root, nor when the path ends in a separator.
  const bool network = root.rfind("\\\\", 0) == 0;
  if (!network && !endsInSeparator && !parts.empty()) {
    const std::string device = DeviceName(parts.back());
    if (!device.empty()) return "\\\\.\\" + device;
  }
  std::string result = root;
  for (const std::string& kept : parts) result += "\\" + kept;
  // With no parts left, a non-empty rest still gives a backslash, so rest "\" under "C:" gives
  // "C:\", while a share named alone stays "\\srv\sh".
  if (parts.empty() ? !rest.empty() : endsInSeparator) result += "\\";
  return result;
}

}  // namespace

size_t RootLength(std::string_view path) {
  // Only letter, colon and backslash make a drive root; "C:" or "C:x" give 0.
  if (path.size() >= 3 && std::isalpha(uint8_t(path[0])) && path[1] == ':' && path[2] == '\\') return 3;
  if (path.size() < 3 || path[0] != '\\' || path[1] != '\\') return 0;
  const size_t server = path.find('\\', 2);
  // An empty server name, as in a third leading backslash, gives no root, and so does an empty
  // share name.
  if (server == std::string_view::npos || server == 2) return 0;
  const size_t share = path.find('\\', server + 1);
  if (share == server + 1) return 0;
  // "\\srv\sh", 8 characters, gives 8; "\\srv\sh\x" gives 9.
  return share == std::string_view::npos ? path.size() : share + 1;
}

std::string StripTrailingBackslash(std::string_view path) {
  // Only one backslash goes: a text ending in two keeps one.
  if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') path.remove_suffix(1);
  return std::string(path);
}

std::string WithoutFinalBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

std::string WithTrailingBackslash(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

std::string FilePart(std::string_view path) { return std::string(path.substr(FilePartStart(path))); }

std::string FolderPart(std::string_view path) { return std::string(path.substr(0, FilePartStart(path))); }

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  const size_t dot = path.find_last_of('.');
  // A dot before the file part belongs to a folder, so "C:\v1.2\readme" gets the extension
  // appended.
  const size_t end = dot == std::string_view::npos || dot < FilePartStart(path) ? path.size() : dot;
  return std::string(path.substr(0, end)) + std::string(extension);
}

// As GetFullPathNameA does it: a network path keeps its server and share,
// a drive-relative path ("D:x") uses the current folder only on its drive.
std::string ExpandFileName(std::string_view currentFolder, std::string_view path) {
  if (path.empty()) return {};
  const std::string text = WithBackslashes(path);
  // The added backslash keeps the current folder's last part apart from a relative path appended
  // to its rest.
  const std::string current = WithTrailingBackslash(WithBackslashes(currentFolder));
  const RootAndRest here = SplitRoot(current);
  // Drive-relative: on the current drive it continues from the current folder, otherwise from that
  // drive's root; under "C:\work\", "C:x" gives "C:\work\x" and "D:x" gives "D:\x".
  if (HasDrive(text) && (text.size() == 2 || text[2] != '\\')) {
    if (HasDrive(current) && SameLetter(text[0], current[0])) return Resolve(here.root, here.rest + text.substr(2));
    return Resolve(text.substr(0, 2), "\\" + text.substr(2));
  }
  const RootAndRest given = SplitRoot(text);
  // A path with its own drive root or share ignores the current folder.
  if (!given.root.empty()) return Resolve(given.root, given.rest);
  // A single leading backslash starts at the current root: "\x" under "C:\work\" gives "C:\x".
  if (text[0] == '\\') return Resolve(here.root, text);
  return Resolve(here.root, here.rest + text);
}

std::string FileNamePart(std::string_view text) {
  std::string part;
  for (char c : text)
    if (uint8_t(c) >= 32 && c != '\\' && c != '/' && c != ':') part += c;
  return part;
}

}  // namespace zarno
