#pragma once
// What an installation from the demo CD must leave in the Wine prefix, read
// back with the system's own calls and the project's package and log readers.
#include <set>
#include <string>
#include <vector>

namespace zarno::e2e {

inline constexpr char kProductTitle[] = "ZARNO 3";
inline constexpr char kUninstallKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3";

struct ChosenInstall {
  std::string cd;    // the packages' folder, with its trailing backslash
  std::string dest;  // the destination, with its trailing backslash
  std::set<std::string> leftOut;  // collections not ticked, by base name ("HUGO")
};

// One entry of an additional package that the run installs.
struct ExpectedFile {
  std::string name;
  std::string content;
  int32_t date;  // the entry's MS-DOS date-time
  bool recorded;  // listed in the uninstall log
};

std::vector<ExpectedFile> FilesToInstall(const ChosenInstall& install);
// Every collection of the CD's packages, by base name.
std::set<std::string> Collections(const std::string& cd);

// The current user's Start-menu folder of the product, without a trailing backslash.
std::string StartMenuFolder();
// The product's shortcut on the current user's desktop.
std::string DesktopLink();
std::string FontsFolder();
bool FileExists(const std::string& path);
// Equal but for letter case, as Windows compares paths.
bool SameText(const std::string& a, const std::string& b);
std::string ReadText(const std::string& path);
// Replaces the file's content; false when it cannot be written.
bool WriteText(const std::string& path, const std::string& text);
// The last-write time as the local MS-DOS date-time.
int32_t LocalDosDate(const std::string& path);
std::string RegistryText(const std::string& keyPath, const std::string& valueName);
bool KeyExists(const std::string& keyPath);
// The target of a saved shell link; empty when it cannot be read.
std::string LinkTarget(const std::string& linkFile);
std::vector<std::string> UninstallLog(const std::string& dest);
// The files left in a folder (no subfolders), by name.
std::set<std::string> FilesIn(const std::string& folder);

// The full set of checks of a finished installation (files and dates,
// preferences, shortcuts, Add/Remove Programs entry, font, indexing run);
// language is the code chosen in the wizard.
void ExpectInstalled(const ChosenInstall& install, const std::string& language);
// The lines a fresh log of that installation lists after its four header
// lines; the Start-menu folder is listed only when the run had to create it.
std::set<std::string> RecordedLines(const ChosenInstall& install, bool menuFolderCreated = true);

// Removes what an installation leaves in the prefix: the destination, the
// Start-menu folder, the desktop shortcut, the Add/Remove Programs key, the font.
void RemoveInstallation(const std::string& dest);

}  // namespace zarno::e2e
