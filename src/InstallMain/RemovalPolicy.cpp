/*
 * Decides for each uninstall log line whether it may be acted on. RemovalAreasFor fixes the
 * install folder and the shell folders once. ClassifyLogLine then sorts a line by its shape: key
 * prefix, trailing '+', trailing backslash, or else a file. A path must be written in the form the
 * system itself produces, and it must lie below an allowed area with no reparse point on the way.
 * Attributes and full path names are asked of the system on every call, so the same line can
 * classify differently as the disk changes.
 */
#include "InstallMain/RemovalPolicy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "System/Paths.h"
#include "InstallPak/IniFile.h"
#include "System/SystemServices.h"

namespace zarno {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AnsiSameText(text.substr(0, prefix.size()), prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && AnsiSameText(text.substr(text.size() - suffix.size()), suffix);
}

// Names the system reads as devices, in any folder and with any extension.
bool IsDeviceName(std::string_view part) {
  // The name up to its first dot, with trailing spaces dropped and uppercased: "com1 .txt" becomes
  // "COM1".
  std::string base(part.substr(0, part.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = AnsiUpper(c);
  static constexpr std::array<std::string_view, 6> kFixed = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::find(kFixed.begin(), kFixed.end(), base) != kFixed.end()) return true;
  // Only a single digit from 1 to 9 counts, so "COM0" and "COM10" pass as ordinary names.
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
         base[3] <= '9';
}

bool WellFormedPart(std::string_view part) {
  // An empty part comes from a doubled or trailing backslash and is refused.
  return !part.empty() && part != "." && part != ".." && part.back() != '.' && part.back() != ' ' &&
         !IsDeviceName(part);
}

// An absolute path as the system would write it itself, so that its text
// alone says where it leads.
bool WellFormedPath(SystemServices& services, const std::string& path) {
  const size_t root = RootLength(path);
  // A root length of zero means there is no root. A root length equal to the whole text means
  // nothing follows it, such as a bare drive root.
  if (root == 0 || root >= path.size()) return false;
  for (size_t i = 0; i < path.size(); ++i) {
    const uint8_t c = uint8_t(path[i]);
    // Backslash is allowed. Forward slash, wildcards, quotes, angle brackets, pipe and control
    // characters are not.
    if (c < 0x20 || std::string_view("/*?\"<>|").find(char(c)) != std::string_view::npos) return false;
    // ':' is accepted only as the drive's second character, so a stream such as "a.txt:s" is
    // refused.
    if (c == ':' && i != 1) return false;
  }
  // The loop runs up to the text's end inclusive, so a path ending in a backslash yields an empty
  // last part and is refused.
  for (size_t start = root; start <= path.size();) {
    const size_t end = std::min(path.find('\\', start), path.size());
    if (!WellFormedPart(std::string_view(path).substr(start, end - start))) return false;
    start = end + 1;
  }
  // Any remaining difference from the system's own form, such as a short name or case folding by
  // the system, makes the text untrustworthy as a location.
  return services.FullPathName(path) == path;
}

bool IsReparsePoint(SystemServices& services, const std::string& path) {
  const uint32_t attributes = services.Attributes(path);
  // A failed attribute query counts as no reparse point.
  return attributes != kNoAttributes && (attributes & kAttrReparsePoint);
}

// Whether path lies below folder (which ends in a backslash) with no link or
// junction on the way: one could lead anywhere on the system.
bool InsideWithoutLinks(SystemServices& services, const std::string& folder, const std::string& path) {
  // The folder ends in a backslash, so "C:\App\" does not match "C:\Apple\x".
  if (folder.empty() || path.size() <= folder.size() || !StartsWith(path, folder)) return false;
  // Only the folders between the area and the last part are checked. With folder "C:\A\" and path
  // "C:\A\b\c.txt", only "C:\A\b" is tested, and the area folder itself is not.
  for (size_t at = path.find('\\', folder.size()); at != std::string::npos; at = path.find('\\', at + 1))
    if (IsReparsePoint(services, path.substr(0, at))) return false;
  return true;
}

// The installation folder is looked at again for every line: users who may
// change files there may also have put a link in its place since the areas
// were found.
bool InsideInstallFolder(SystemServices& services, const RemovalAreas& areas, const std::string& path) {
  // The install folder itself is tested here on each call. The shell folders are never tested for
  // being reparse points.
  return !areas.installFolder.empty() && !IsReparsePoint(services, StripTrailingBackslash(areas.installFolder)) &&
         InsideWithoutLinks(services, areas.installFolder, path);
}

bool InsideShellFolder(SystemServices& services, const RemovalAreas& areas, const std::string& path) {
  return std::any_of(areas.shellFolders.begin(), areas.shellFolders.end(),
                     [&](const std::string& folder) { return InsideWithoutLinks(services, folder, path); });
}

RemovalItem ClassifyMark(SystemServices& services, const RemovalAreas& areas, const std::string& path) {
  if (WellFormedPath(services, path) && InsideShellFolder(services, areas, path))
    return {RemovalKind::StartMenuFolder, path};
  return {RemovalKind::Refused, path};
}

RemovalItem ClassifyFolder(SystemServices& services, const RemovalAreas& areas, const std::string& path) {
  if (WellFormedPath(services, path) &&
      (InsideInstallFolder(services, areas, path) || InsideShellFolder(services, areas, path)))
    return {RemovalKind::Folder, path};
  return {RemovalKind::Refused, path};
}

RemovalItem ClassifyFile(SystemServices& services, const RemovalAreas& areas, const std::string& path) {
  if (!WellFormedPath(services, path)) return {RemovalKind::Refused, path};
  if (InsideInstallFolder(services, areas, path)) return {RemovalKind::File, path};
  // Within the shell folders only shortcut files may be removed. Within the install folder any
  // file may be.
  if (EndsWith(path, ".lnk") && InsideShellFolder(services, areas, path)) return {RemovalKind::File, path};
  return {RemovalKind::Refused, path};
}

}  // namespace

RemovalAreas RemovalAreasFor(SystemServices& services, const std::string& folder) {
  RemovalAreas areas;
  // "C:\App\" and "C:\App" both give "C:\App". "C:\" keeps its backslash and WellFormedPath
  // refuses it, so installFolder stays empty.
  const std::string full = StripTrailingBackslash(services.FullPathName(folder));
  if (WellFormedPath(services, full) && !IsReparsePoint(services, full)) areas.installFolder = full + '\\';
  for (int32_t csidl : {kCsidlPrograms, kCsidlCommonPrograms, kCsidlDesktop, kCsidlCommonDesktop}) {
    const std::string shell = services.SpecialFolder(csidl);
    // Special folders that the system does not name come back empty and are skipped.
    if (!shell.empty()) areas.shellFolders.push_back(WithTrailingBackslash(shell));
  }
  return areas;
}

RemovalItem ClassifyLogLine(SystemServices& services, const RemovalAreas& areas, const std::string& line) {
  if (line.empty()) return {};
  if (StartsWith(line, kUninstallKeyPrefix)) {
    const std::string_view name = std::string_view(line).substr(std::string_view(kUninstallKeyPrefix).size());
    // Only a single key level under the prefix is accepted: "...Uninstall\App" passes, while
    // "...Uninstall\App\Sub" and the bare prefix are refused.
    const bool direct = !name.empty() && name.find('\\') == std::string_view::npos;
    return {direct ? RemovalKind::UninstallKey : RemovalKind::Refused, line};
  }
  // The '+' or trailing backslash is removed before the path checks, so the item's path has
  // neither.
  if (line.back() == '+') return ClassifyMark(services, areas, line.substr(0, line.size() - 1));
  if (line.back() == '\\') return ClassifyFolder(services, areas, line.substr(0, line.size() - 1));
  return ClassifyFile(services, areas, line);
}

std::vector<std::string> AcceptedLogLines(SystemServices& services, const RemovalAreas& areas,
                                          const std::vector<std::string>& lines) {
  std::vector<std::string> accepted;
  for (const std::string& line : lines) {
    const RemovalKind kind = ClassifyLogLine(services, areas, line).kind;
    // Empty and refused lines are dropped, and the rest keep their order.
    if (kind != RemovalKind::Nothing && kind != RemovalKind::Refused) accepted.push_back(line);
  }
  return accepted;
}

}  // namespace zarno
