#pragma once
// Add/Remove Programs starts its entry's uninstaller with administrator
// rights, and the destination may be a folder that ordinary users can change
// (the one proposed from Vista on lies directly under "C:\"). So the entry
// starts a copy of the uninstaller and of its log kept in a folder of the
// product under Program Files that only administrators can change. The
// destination keeps its own copies for the Start-menu shortcut and for a
// later update.
#include <string>

#include "InstallMain/UninstallLog.h"
#include "InstallPak/Pak.h"

namespace zarno {

class SystemServices;

// Followed by the installation's folder: the uninstaller is a guarded copy.
inline constexpr char kInstallFolderSwitch[] = "/FOLDER";

// "<Program Files>\<product> unInstall\"; empty when the system names no
// Program Files folder or the product title gives no folder name.
std::string GuardedUninstallFolder(SystemServices& services, const std::string& productTitle);

// Makes the guarded folder and extracts the package's uninstaller entry into
// it, never the destination's file, which anyone may have replaced by then;
// returns the folder, or empty when the folder is the destination or cannot
// be made and guarded, or the entry cannot be written there.
std::string PlaceGuardedUninstaller(SystemServices& services, const std::string& productTitle,
                                    const std::string& destFolder, TPak& pak, int32_t entryIndex);

// The Add/Remove Programs command: the guarded copy told where the
// installation lies, or the destination's own uninstaller when there is none.
std::string UninstallCommand(const std::string& guardedFolder, const std::string& destFolder);

// Deletes the uninstaller and the log of a copy kept in folder (another
// installation's folder or the guarded folder), then the folder when empty.
void RemoveUninstallerCopy(SystemServices& services, const std::string& folder);

}  // namespace zarno
