#include "InstallMain/Installation.h"

#include <algorithm>

#include "System/Paths.h"
#include "InstallMain/Selection.h"
#include "System/Errors.h"

namespace zarno {

namespace {

constexpr size_t kLogMessageLines = 3;

[[noreturn]] void IoError(uint32_t code) { throw SetupError("I/O error " + std::to_string(code)); }

}  // namespace

void Installation::BtnFinishClick() {
  if (choices_.InstallStarted) {
    window_.Close();
    return;
  }
  try {
    PrepareInstall();
  } catch (const std::exception& error) {
    throw PreparationError(error.what());
  }
  window_.ProcessMessages();
  InstallRun();
}

void Installation::PrepareInstall() {
  window_.HideReadyTexts();
  window_.SetButtonVisible(WizardButton::Finish, false);
  window_.SetButtonVisible(WizardButton::Previous, false);
  choices_.TotalSize = SelectEntries(choices_.GroupLines, choices_.Paks) / kProgressSteps;
  doneBytes_ = 0;
  window_.SetProgress(0, kProgressSteps);
  window_.SetProgressVisible(true);
  window_.ProcessMessages();
  choices_.InstallStarted = true;
  PrepareDestination();
  if (choices_.PreviousInstallFound) TakeOverPreviousLog();
  choices_.Installed.MakeSorted(
      [&services = services_](std::string_view a, std::string_view b) { return services.CompareText(a, b); });
}

void Installation::PrepareDestination() {
  const std::string dest = StripTrailingBackslash(ExpandFileName(services_.CurrentFolder(), choices_.DestFolder));
  // Windows has no absolute form of an empty name; the current folder must not stand in for it.
  if (dest.empty()) IoError(kErrorInvalidName);
  if (!services_.FolderExists(dest))
    if (const SystemStatus made = services_.CreateFolder(dest); !made) IoError(made.ErrorCode);
  // Setup writes with administrator rights; through a junction or symbolic
  // link that a user made, those writes would land in a folder of the link's
  // choosing.
  if (services_.IsLink(dest))
    throw SetupError("The destination " + dest +
                     " is a link to another folder (a junction or symbolic link). Nothing has been installed; "
                     "please choose another folder.");
  if (const SystemStatus entered = services_.SetCurrentFolder(choices_.SourceFolder); !entered)
    IoError(entered.ErrorCode);
  choices_.DestFolder = WithTrailingBackslash(dest);
}

void Installation::TakeOverPreviousLog() {
  InstalledFiles& list = choices_.Installed;
  const RemovalAreas areas = RemovalAreasFor(services_, choices_.DestFolder);
  std::vector<std::string> old = ReadUninstallLog(services_, choices_.DestFolder);
  if (choices_.ErasePrevious) {
    DeleteListedFiles(services_, areas, old);
    list.Clear();
  } else {
    // An update keeps the old paths and key line that the policy accepts, to
    // be merged into the new log.
    old.erase(old.begin(), old.begin() + std::min(old.size(), kLogMessageLines));
    list.Assign(AcceptedLogLines(services_, areas, old));
  }
  // The old log stays until the new one replaces it, so that a run that
  // fails on the way leaves a log behind.
}

}  // namespace zarno
