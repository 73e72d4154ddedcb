#pragma once
// The removal of an installation by its uninstall log, which lies beside the
// uninstaller. After the user's Yes it removes, in this order: the recorded
// files and shortcuts, the recorded shortcut folders and the marked
// Start-menu folders when they are empty, the Add/Remove Programs keys, and
// finally the log. Only what the removal policy accepts is touched; every
// other line is reported.
#include <string>
#include <vector>

#include "InstallMain/RemovalPolicy.h"
#include "Uninstall/UninstallDialogs.h"

namespace zarno {

class SystemServices;

// The program's exit codes.
enum class UninstallExit : int {
  Removed = 0,    // everything recorded is gone
  Refused = 1,    // the user said No before anything was removed
  Error = 2,      // no usable log: nothing removed
  Leftovers = 3,  // removed, but some recorded items are left or lines were skipped
};

struct UninstallOutcome {
  UninstallExit exit = UninstallExit::Error;
  // The log is gone: the program and its folder (when empty) should follow.
  bool removeProgram = false;
};

class Uninstaller {
 public:
  Uninstaller(SystemServices& services, UninstallDialogs& dialogs) : services_(services), dialogs_(dialogs) {}

  // Removes the installation whose log lies beside the program. The
  // installation lies in installFolder when given (the program is then a
  // guarded copy), otherwise in the program's own folder. Once the log is
  // gone, the other copy of the uninstaller and its log go too.
  UninstallOutcome Run(const std::string& programPath, const std::string& installFolder = {});

 private:
  // False when the user chose to stop after files could not be deleted.
  bool RemoveFiles(std::vector<RemovalItem> items);
  bool DeleteOrAsk(const std::vector<RemovalItem>& items);
  bool StillAllowed(const RemovalItem& item);
  bool Gone(const std::string& path);
  void RemoveFolders(std::vector<RemovalItem> items);
  void RemoveKeys(const std::vector<RemovalItem>& items);
  UninstallOutcome Conclude(const std::string& logPath, bool finished);
  void RemoveOtherCopy(const std::string& programFolder, const std::string& installFolder,
                       const std::vector<std::string>& log);
  bool RecordsNothingMore(const std::string& otherLogPath, const std::vector<std::string>& log);

  SystemServices& services_;
  UninstallDialogs& dialogs_;
  std::string caption_, success_, question_;
  RemovalAreas areas_;
  std::vector<std::string> left_;     // recorded items still there
  std::vector<std::string> refused_;  // lines the policy does not allow
};

// Once the uninstaller that removed an installation has ended: deletes its
// program file and then its folder when nothing else is left in it. The
// program must be an "unInstall.exe" whose log is already gone, in a folder
// that the removal policy would let it own.
bool RemoveFinishedUninstaller(SystemServices& services, const std::string& programPath);

}  // namespace zarno
