#pragma once
// What a line of an uninstall log may remove. The log lies in a folder that
// ordinary users may be able to change, and whoever removes runs with
// administrator rights, so a line is honoured only inside the places an
// installation writes to: the installation's own folder, and shortcuts and
// their folders in the shell's Start-menu and desktop folders. The wizard's
// erase and rollback, the merge of an old log and the uninstaller all decide
// here. Folders that the installation made inside its own folder count as
// its own too.
#include <string>
#include <vector>

namespace zarno {

class SystemServices;

inline constexpr char kUninstallKeyPrefix[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

enum class RemovalKind {
  Nothing,         // an empty line: nothing to remove, nothing to report
  File,            // a file of the installation's folder, or a shortcut
  Folder,          // a folder the installation made, removed when empty
  StartMenuFolder, // a Start-menu folder mark: removed when empty, with a notice
  UninstallKey,    // an Add/Remove Programs key under HKEY_LOCAL_MACHINE
  Refused,         // anything else: never acted on, reported
};

struct RemovalItem {
  RemovalKind kind = RemovalKind::Nothing;
  std::string path;  // the file, the folder without its final backslash, or the key
};

// The places removals may reach, each folder with one trailing backslash.
struct RemovalAreas {
  std::string installFolder;              // empty when it may not be touched
  std::vector<std::string> shellFolders;  // Start-menu programs and desktop, per user and for all users
};

// The areas for an installation in folder, with the shell folders the system
// names. A drive or share root is no installation folder: everything would be
// inside it.
RemovalAreas RemovalAreasFor(SystemServices& services, const std::string& folder);

// What one list line of a log stands for. A path must already be in the
// system's absolute form (no ".", "..", "/", doubled backslash, device name,
// stream or trailing dot), and no folder between its area and it may be a
// link or junction.
RemovalItem ClassifyLogLine(SystemServices& services, const RemovalAreas& areas, const std::string& line);

// The lines that ClassifyLogLine accepts, in their order; empty and refused
// lines are dropped.
std::vector<std::string> AcceptedLogLines(SystemServices& services, const RemovalAreas& areas,
                                          const std::vector<std::string>& lines);

}  // namespace zarno
