// Phase B of the run: shortcuts, the Add/Remove Programs entry, the uninstall
// log and the indexing run. It no longer looks at the close marker.
#include <algorithm>
#include <cstdint>

#include "InstallMain/GuardedUninstaller.h"
#include "InstallMain/Installation.h"
#include "InstallMain/Shortcuts.h"
#include "System/Paths.h"

namespace zarno {

namespace {

constexpr char kMainProgram[] = "Zarno3.exe";
constexpr char kIndexingProgram[] = "zarno3.exe";
constexpr char kUpdater[] = "update.exe";
constexpr char kPartnerIcon[] = "velmira.ico";

// From Vista on, Setup runs elevated: the program it delivers, and any DLL
// that someone placed beside it in the destination, must not run with that right.
bool StartsAsShellUser(const PlatformFlags& platform) { return platform.IsNT && platform.IsVista && platform.IsAdmin; }

}  // namespace

void Installation::Integrate() {
  // From here the close marker is no longer checked, so the button that could set it is hidden.
  window_.SetButtonVisible(WizardButton::Cancel, false);
  const bool partner = choices_.EditionLetter == kPartnerEdition;
  const std::string icon = partner ? choices_.DestFolder + kPartnerIcon : std::string();
  if (choices_.CreateStartMenuIcons) CreateStartMenuShortcuts(icon);
  if (choices_.CreateDesktopIcon) CreateDesktopShortcut(icon);
  std::string guarded;
  if (choices_.AddRemoveEntry) {
    window_.SetStatus(window_.OptionCaption(InstallOption::AddRemoveEntry));
    // A guarded copy is made only when this run delivered the uninstaller entry.
    if (uninstallerPak_)
      guarded = PlaceGuardedUninstaller(services_, lang_.ProductTitle(), choices_.DestFolder, *uninstallerPak_,
                                        uninstallerIndex_);
    // An empty key path means no entry was made. The description is then skipped, and the log
    // header carries the empty key.
    keyPath_ = services_.AddUninstallEntry(lang_.ProductTitle(), UninstallCommand(guarded, choices_.DestFolder),
                                           choices_.DestFolder);
    if (!keyPath_.empty()) DescribeUninstallEntry(guarded);
  }
  // The log is written after the shortcuts and the key, so it lists the shortcut files and names
  // the key. The guarded folder gets the same log.
  WriteLog();
  if (!guarded.empty()) WriteLog(guarded);
  window_.SetStatus(lang_.LangMessage(msg::sIndexing));
  window_.ProcessMessages();
  const std::string program = choices_.DestFolder + kIndexingProgram;
  // Both calls pass "/I" and the destination, and wait for the indexing program to end.
  if (StartsAsShellUser(services_.Platform()))
    services_.RunAndWaitAsShellUser(program, "/I", choices_.DestFolder, kShowNormal);
  else
    services_.RunAndWait(program, "/I", choices_.DestFolder, kShowNormal);
  Finish();
}

void Installation::CreateStartMenuShortcuts(const std::string& icon) {
  window_.SetStatus(window_.OptionCaption(InstallOption::StartMenuIcons));
  const PlatformFlags platform = services_.Platform();
  // NT before Vista uses the all-users folders. Vista on, and non-NT systems, use the current
  // user's.
  const bool allUsers = platform.IsNT && !platform.IsVista;
  const std::string base = services_.SpecialFolder(allUsers ? kCsidlCommonPrograms : kCsidlPrograms);
  // The folder ends with a backslash, which the recorded "+" line replaces.
  const std::string folder = base + (choices_.EditionLetter == kPartnerEdition ? "\\Orvane\\" : "\\Zarno 3\\");
  const std::string& dest = choices_.DestFolder;
  const std::string title = lang_.ProductTitle();
  const std::string uninstall = lang_.LangMessage(msg::sUnInstall);
  InstalledFiles& record = choices_.Installed;
  // Each shortcut is passed the record, so it is listed for removal.
  CreateShortcut(services_, {folder + title, title, dest + kMainProgram, "", dest, icon, 0}, &record);
  CreateShortcut(services_, {folder + FileNamePart(uninstall), uninstall, dest + kUninstallerName, "", dest, icon, 0},
                 &record);
  CreateShortcut(services_, {folder + "Internet", "Update / Mise à jour", dest + kUpdater, "", dest, icon, 0}, &record);
  // The whole Start-menu folder goes with the installation.
  record.Add(folder.substr(0, folder.size() - 1) + "+");
}

void Installation::CreateDesktopShortcut(const std::string& icon) {
  window_.SetStatus(window_.OptionCaption(InstallOption::DesktopIcon));
  const PlatformFlags platform = services_.Platform();
  const bool allUsers = platform.IsNT && !platform.IsVista;
  const std::string desk = services_.SpecialFolder(allUsers ? kCsidlCommonDesktop : kCsidlDesktop);
  // When there is no desktop folder, the shortcut is left out without an error.
  if (desk.empty()) return;
  const std::string title = lang_.ProductTitle();
  CreateShortcut(services_,
                 {desk + "\\" + title, title, choices_.DestFolder + kMainProgram, "", choices_.DestFolder, icon, 0},
                 &choices_.Installed);
}

// What Add/Remove Programs shows beside the name; the entry works without it.
void Installation::DescribeUninstallEntry(const std::string& guardedFolder) {
  const std::string uninstaller = (guardedFolder.empty() ? choices_.DestFolder : guardedFolder) + kUninstallerName;
  const std::string credits = lang_.GetBranding().CreditsBlock;
  // The publisher is the first line of the credits, with its leading spaces removed: "
  // Name\r\n..." gives "Name". With no '\r', the whole block is used.
  std::string publisher = credits.substr(0, credits.find('\r'));
  publisher.erase(0, publisher.find_first_not_of(' '));
  // Rounded up: 1025 bytes give 2 KiB and 0 bytes give 0. The value is capped below at UINT32_MAX.
  const uint64_t kib = (installedBytes_ + 1023) / 1024;
  services_.DescribeUninstallEntry(keyPath_, {"\"" + uninstaller + "\"", publisher,
                                              services_.FileVersion(choices_.DestFolder + kMainProgram),
                                              uint32_t(std::min<uint64_t>(kib, UINT32_MAX))});
}

void Installation::WriteLog(const std::string& folder) {
  const UninstallLogHeader header{lang_.LangMessage(msg::sUnInstall), lang_.LangMessage(msg::sUnInstallSuccess),
                                  lang_.LangMessage(msg::sContinue), keyPath_};
  WriteUninstallLog(services_, (folder.empty() ? choices_.DestFolder : folder) + kUninstallLogName, header,
                    choices_.Installed.Lines());
}

void Installation::Finish() {
  // InstallStarted is already true, so the next press of the shown button closes the wizard.
  window_.SetFinishCaption(lang_.LangMessage(msg::SMsgDlgOk));
  window_.SetButtonVisible(WizardButton::Finish, true);
  window_.SetProgressVisible(false);
  window_.SetStatus(lang_.LangMessage(msg::sEnd));
  window_.ProcessMessages();
  window_.SetCloseMarker();
}

}  // namespace zarno
