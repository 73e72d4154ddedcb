/*
 * Writes one shortcut. The .lnk path is recorded before anything is made, then a folder that had
 * to be created is recorded, and the shell is told of each change.
 */
#include "InstallMain/Shortcuts.h"

#include "InstallMain/InstalledFiles.h"
#include "System/Paths.h"

namespace zarno {

void CreateShortcut(SystemServices& services, ShellLink link, InstalledFiles* record) {
  link.linkFile += ".lnk";
  if (record) record->Add(link.linkFile);
  // The folder part with its trailing backslash. A name without any backslash gives "".
  const std::string folder = link.linkFile.substr(0, link.linkFile.rfind('\\') + 1);
  if (!services.FolderExists(folder)) {
    // The relative form is expanded against the current folder before creating. On failure the
    // link path has already been recorded.
    if (!services.CreateFolder(ExpandFileName(services.CurrentFolder(), folder))) return;
    if (record) record->Add(folder);
    services.NotifyShell(ShellEvent::MakeFolder, folder);
    services.NotifyShell(ShellEvent::UpdateFolder, StripTrailingBackslash(folder));
  }
  services.CreateShellLink(link);
  services.NotifyShell(ShellEvent::Create, link.linkFile);
  services.NotifyShell(ShellEvent::UpdateFolder, StripTrailingBackslash(folder));
}

}  // namespace zarno
