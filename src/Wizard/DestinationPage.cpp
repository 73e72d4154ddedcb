/*
 * Handles the destination page of TForm1: choosing a folder with the browse dialog, reacting to
 * typing in EditPath, and warning about disk space or an existing folder. Typing marks a check as
 * pending and starts the host's typing-pause timer. The check then runs on the pause or when the
 * edit loses focus, whichever comes first, since CheckDestination clears the flag. UpdateEraseBox
 * enables CheckUpdate only when the path holds the uninstall log, and DiskSpaceCheck is a plain
 * comparison shared by the browse handler and the check.
 */
#include "System/Paths.h"
#include "InstallMain/UninstallLog.h"
#include "Wizard/TextFormat.h"
#include "Wizard/WizardForm.h"

namespace zarno {
namespace {

constexpr int64_t kMebibyte = 1048576;
constexpr char kUacCaption[] = "Vista/Seven UAC";
constexpr char kUacText[] =
    "Ce répertoire n'est pas accessible en écriture sous Vista/Seven.\rUtilisez plutôt un autre répertoire.\r\r"
    "This directory is read-only under Vista.\rPlease use another directory.";

// Gives the first character upper-cased when it is an ASCII letter, else '\0': "c:\Apps" gives
// 'C', while an empty path or "\\server" gives '\0'.
char DriveLetter(const std::string& full) {
  const char c = full.empty() ? '\0' : full[0];
  const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return upper >= 'A' && upper <= 'Z' ? upper : '\0';
}

}  // namespace

DiskSpace DiskSpaceCheck(int64_t freeBytes, int64_t totalBytes) {
  // Zero or negative free space counts as none; below the total plus kSpaceHeadroom is low, so
  // exactly total plus headroom is enough.
  if (freeBytes <= 0) return DiskSpace::None;
  if (freeBytes < totalBytes + kSpaceHeadroom) return DiskSpace::Low;
  return DiskSpace::Enough;
}

// Absolute against the current folder (the packages' folder).
std::string TForm1::ExpandPath(const std::string& path) { return ExpandFileName(services_.CurrentFolder(), path); }

int32_t TForm1::Warn(const std::string& text, DialogKind kind, bool question) {
  // A question offers Yes and No, anything else only OK; callers compare the result with mrYes or
  // mrNo.
  const ButtonSet buttons = question ? ButtonSet{DialogButton::Yes, DialogButton::No} : ButtonSet{DialogButton::OK};
  return dialogs_.LangMessageDlg(text, kind, buttons, 0);
}

void TForm1::SetEditPathText(std::string text) {
  EditPath->SetText(std::move(text));
  UpdateEraseBox();
  CheckDestination();
}

void TForm1::btnPathClick() {
  std::string path = FolderPart(WithoutFinalBackslash(EditPath->Text()));
  if (!services_.BrowseForFolder(DestinationPrompt->Caption(), "", path)) return;

  const std::string full = ExpandPath(path);
  const char letter = DriveLetter(full);
  // A path without a drive letter ends the handler without changing the edit.
  if (full.empty() || !letter) return;
  const int64_t freeBytes = services_.DriveFreeBytes(letter);
  switch (DiskSpaceCheck(freeBytes, Choices.TotalSize)) {
    case DiskSpace::None: Warn(lang_.LangMessage(msg::sDiskSpaceNone), DialogKind::Warning, false); return;
    case DiskSpace::Low: {
      const std::string text =
          FormatMessage(lang_.LangMessage(msg::sDiskSpaceWarning),
                        {std::to_string(Choices.TotalSize / kMebibyte + 1), std::to_string(freeBytes / kMebibyte)});
      if (Warn(text + lang_.LangMessage(msg::sContinue), DialogKind::Warning, true) == mrNo) return;
      break;
    }
    case DiskSpace::Enough: break;
  }

  path = WithoutFinalBackslash(path);
  // When the platform reports IsVista, a folder named Program Files is refused with a warning and
  // replaced by the drive root, "C:" for drive C.
  if (services_.Platform().IsVista && AnsiSameText(FilePart(path), "Program Files")) {
    services_.ShowWarningBox(kUacCaption, kUacText);
    path = std::string(1, letter) + ":";
  }
  // The product folder is always appended beneath the choice, with a backslash only when none ends
  // the path: "C:" becomes "C:\" then kProductFolder, while "D:\" gets the name directly.
  path += path.empty() || path.back() != '\\' ? std::string("\\") + kProductFolder : std::string(kProductFolder);

  if (services_.FolderExists(path)) {
    const std::string text = FormatMessage(lang_.LangMessage(msg::sDirExists), {path});
    // Any answer but Yes keeps the previous destination.
    if (Warn(text + lang_.LangMessage(msg::sContinue), DialogKind::Confirmation, true) != mrYes) return;
  }
  // SetEditPathText also refreshes the erase box and runs CheckDestination, so the shown page
  // checks the new path at once.
  SetEditPathText(path);
  CheckUpdate->SetEnabled(services_.FileExists(StripTrailingBackslash(path) + "\\" + kUninstallLogName));
}

void TForm1::EditPathChange() {
  UpdateEraseBox();
  destinationCheckPending_ = true;
  // Each change restarts the pause timer, so the check waits until typing stops.
  host_.StartTypingPause();
}

void TForm1::EditPathExit() {
  if (destinationCheckPending_) CheckDestination();
}

void TForm1::EditPathTypingPaused() {
  if (destinationCheckPending_) CheckDestination();
}

void TForm1::UpdateEraseBox() {
  const std::string full = ExpandPath(EditPath->Text());
  CheckUpdate->SetEnabled(!full.empty() &&
                          services_.FileExists(StripTrailingBackslash(full) + "\\" + kUninstallLogName));
}

// Only while the page shows: start-up's proposal stays silent.
void TForm1::CheckDestination() {
  // The flag is cleared first, so the exit and the pause never both warn for the same edit.
  destinationCheckPending_ = false;
  if (!DestinationPage->Visible()) return;
  const std::string full = ExpandPath(EditPath->Text());
  const char letter = DriveLetter(full);
  // Paths beginning with two backslashes are skipped, like those without a drive letter.
  if (full.empty() || !letter || full.rfind("\\\\", 0) == 0) return;
  const int64_t freeBytes = services_.DriveFreeBytes(letter);
  switch (DiskSpaceCheck(freeBytes, Choices.TotalSize)) {
    case DiskSpace::None: Warn(lang_.LangMessage(msg::sDiskSpaceNone), DialogKind::Warning, false); break;
    case DiskSpace::Low:
      Warn(FormatMessage(lang_.LangMessage(msg::sDiskSpaceWarning),
                         {std::to_string(Choices.TotalSize / kMebibyte + 1), std::to_string(freeBytes / kMebibyte)}),
           DialogKind::Warning, false);
      break;
    case DiskSpace::Enough:
      // With enough space, an existing folder only draws a warning; this check never changes the
      // path.
      if (services_.FolderExists(full))
        Warn(FormatMessage(lang_.LangMessage(msg::sDirExists), {full}), DialogKind::Warning, false);
      break;
  }
}

}  // namespace zarno
