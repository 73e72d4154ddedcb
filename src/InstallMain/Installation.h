#pragma once
// The installation behind the wizard's Finish button: preparing the
// destination and the list of installed files, extracting the chosen entries
// (phase A), then shortcuts, the Add/Remove Programs entry, the uninstall log
// and the indexing run (phase B). Errors are raised as SetupError: one raised
// while preparing comes as PreparationError and leaves the wizard on its page,
// any other ends the program, as the files already written stay.
#include <cstdint>
#include <memory>
#include <string>

#include "IniLang/Localisation.h"
#include "InstallMain/InstallChoices.h"
#include "InstallMain/InstallWindow.h"
#include "InstallMain/UninstallLog.h"
#include "System/Errors.h"
#include "System/SystemServices.h"

namespace zarno {

// The Finish button failed before anything was installed: the wizard stays.
struct PreparationError : SetupError {
  using SetupError::SetupError;
};

class Installation {
 public:
  Installation(SystemServices& services, InstallWindow& window, const Localisation& localisation,
               InstallChoices& choices)
      : services_(services), window_(window), lang_(localisation), choices_(choices) {}

  // The first press prepares and runs the installation; later ones close the wizard.
  // A failure of the preparation is raised as PreparationError.
  void BtnFinishClick();
  // Everything the first press does before the run. Raises "I/O error %d"
  // when the destination cannot be made or the packages' folder made current,
  // and the reader's error when the previous log cannot be read.
  void PrepareInstall();
  // Returns early, after deleting what it wrote, when the close marker is seen.
  // A failure writes the uninstall log for what is on disk, then is raised again.
  void InstallRun();

 private:
  void PrepareDestination();
  void TakeOverPreviousLog();

  bool ExtractEntries();
  // False for a font skipped because it could not be created.
  bool InstallEntry(TPak& pak, int32_t index);
  void CreateEntryFolders(const std::string& name);
  std::unique_ptr<Stream> CreateTarget(const std::string& target, bool font);
  void WriteEntry(TPak& pak, int32_t index, Stream& file);
  void DropUnfinished(std::unique_ptr<Stream>& file, const std::string& target);
  void WritePreferences(const std::string& path);
  void RegisterFont(const std::string& name);
  void AdvanceProgress(uint32_t storedSize);

  void Integrate();
  void CreateStartMenuShortcuts(const std::string& icon);
  void CreateDesktopShortcut(const std::string& icon);
  void DescribeUninstallEntry(const std::string& guardedFolder);
  // Into the destination, or into the folder given.
  void WriteLog(const std::string& folder = {});
  void Finish();

  SystemServices& services_;
  InstallWindow& window_;
  const Localisation& lang_;
  InstallChoices& choices_;
  int64_t doneBytes_ = 0;
  uint64_t installedBytes_ = 0;  // of the files written
  // The package entry of the uninstaller this run delivered, if any.
  TPak* uninstallerPak_ = nullptr;
  int32_t uninstallerIndex_ = 0;
  std::string keyPath_;  // the Add/Remove Programs key, once made
};

}  // namespace zarno
