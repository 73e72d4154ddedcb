#pragma once
// The uninstall log in the destination folder: its text's length as 4 bytes
// little-endian, then the text as one LZO1X-1 block. The text is CR LF lines:
// three messages for the uninstaller, the Add/Remove Programs key, and every
// path the installation created.
#include <string>
#include <vector>

#include "InstallMain/RemovalPolicy.h"

namespace zarno {

class SystemServices;

inline constexpr char kUninstallLogName[] = "unInstall.log";
// The program that reads the log, delivered beside it.
inline constexpr char kUninstallerName[] = "unInstall.exe";

struct UninstallLogHeader {
  std::string caption;   // the uninstall shortcut's name
  std::string success;   // said when the removal is done
  std::string question;  // asked before going on, on one line
  std::string keyPath;   // relative to HKEY_LOCAL_MACHINE; empty when none was made
};

// The log's text: the four header lines, then the list, each ending in CR LF.
// Every line loses the CR and LF characters it holds, so it stays one line.
std::string UninstallLogText(const UninstallLogHeader& header, const std::vector<std::string>& lines);
// Raises "Cannot create file "%s". %s" when the file cannot be made.
void WriteUninstallLog(SystemServices& services, const std::string& path, const UninstallLogHeader& header,
                       const std::vector<std::string>& lines);

// The lines of the log file at path, header lines included, in file order.
// A file shorter than its length field, or whose block does not decode to
// exactly the announced length, raises SetupError naming the log as damaged.
std::vector<std::string> ReadUninstallLogFile(SystemServices& services, const std::string& path);
// The same for the log in a folder.
std::vector<std::string> ReadUninstallLog(SystemServices& services, const std::string& folder);

// Deletes the files of the list that the removal policy lets an
// installation in areas remove; folders, keys and anything not deletable are
// left. A Start-menu folder mark (a path followed by "+") also tells the
// shell that the folder went away.
void DeleteListedFiles(SystemServices& services, const RemovalAreas& areas, const std::vector<std::string>& lines);

}  // namespace zarno
