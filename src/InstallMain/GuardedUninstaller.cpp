/*
 * Works out a folder under Program Files for a second copy of the uninstaller, writes that copy
 * from the package, builds the Add/Remove Programs command and removes such a copy again. An empty
 * string stands for "no guarded folder" throughout. PlaceGuardedUninstaller returns empty on any
 * failure, and UninstallCommand then falls back to the destination's own uninstaller.
 */
#include "InstallMain/GuardedUninstaller.h"

#include "InstallPak/IniFile.h"
#include "System/Paths.h"
#include "System/SystemServices.h"

namespace zarno {

namespace {

constexpr char kGuardedSuffix[] = " unInstall";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string GuardedUninstallFolder(SystemServices& services, const std::string& productTitle) {
  const std::string programFiles = services.ProgramFilesFolder();
  const std::string name = FileNamePart(productTitle);
  // With Program Files "C:\Program Files" and a name part "Zarno 3", the result is "C:\Program
  // Files\Zarno 3 unInstall\".
  if (programFiles.empty() || name.empty()) return {};
  return WithTrailingBackslash(programFiles) + name + kGuardedSuffix + "\\";
}

std::string PlaceGuardedUninstaller(SystemServices& services, const std::string& productTitle,
                                    const std::string& destFolder, TPak& pak, int32_t entryIndex) {
  const std::string folder = GuardedUninstallFolder(services, productTitle);
  // When the destination is this very folder, a copy would only be the destination's own file, so
  // none is placed. CreateGuardedFolder is reached only after both other tests pass.
  if (folder.empty() || AnsiSameText(folder, destFolder) || !services.CreateGuardedFolder(folder)) return {};
  const std::string program = folder + kUninstallerName;
  try {
    // The created stream is a temporary, so the file is closed when this statement ends, before
    // the folder is returned.
    pak.ExtractTo(entryIndex, *services.CreateFile(program));
    return folder;
  } catch (const std::exception&) {
    // Any failure, whether in creating or in extracting, deletes the partial program so that no
    // unfinished uninstaller stays there; the folder itself stays.
    services.DeleteFile(program);
    return {};
  }
}

std::string UninstallCommand(const std::string& guardedFolder, const std::string& destFolder) {
  // Quoted: the shell would otherwise try "C:\Program.exe" first for a
  // folder under "C:\Program Files", a file anyone may have put there. The
  // folder loses its final backslash, which would escape the closing quote.
  if (guardedFolder.empty()) return Quoted(destFolder + kUninstallerName);
  // For example, the guarded folder "C:\P\X unInstall\" and the destination "D:\Z\" give the
  // quoted guarded uninstaller path, then /FOLDER, then "D:\Z" in quotes.
  return Quoted(guardedFolder + kUninstallerName) + " " + kInstallFolderSwitch + " " +
         Quoted(StripTrailingBackslash(destFolder));
}

void RemoveUninstallerCopy(SystemServices& services, const std::string& folder) {
  services.DeleteFile(folder + kUninstallerName);
  services.DeleteFile(folder + kUninstallLogName);
  // The two files go first, since the folder can only be removed once it is empty.
  services.RemoveFolder(StripTrailingBackslash(folder));
}

}  // namespace zarno
