#include "Uninstall/Uninstaller.h"

#include <algorithm>
#include <set>

#include "System/Paths.h"
#include "InstallMain/GuardedUninstaller.h"
#include "InstallMain/UninstallLog.h"
#include "InstallPak/IniFile.h"
#include "System/Errors.h"
#include "System/SystemServices.h"
#include "Uninstall/UninstallTexts.h"

namespace zarno {

namespace {

constexpr size_t kHeaderLines = 4;

// Upper case, as Windows compares file names.
std::string Folded(std::string text) {
  for (char& c : text) c = AnsiUpper(c);
  return text;
}

// The log line that the policy made item of.
std::string LogLineOf(const RemovalItem& item) {
  if (item.kind == RemovalKind::Folder) return item.path + '\\';
  if (item.kind == RemovalKind::StartMenuFolder) return item.path + '+';
  return item.path;
}

}  // namespace

UninstallOutcome Uninstaller::Run(const std::string& programPath, const std::string& installFolder) {
  const std::string folder = FolderPart(programPath);
  const std::string logPath = folder + kUninstallLogName;
  std::vector<std::string> log;
  try {
    log = ReadUninstallLogFile(services_, logPath);
    if (log.size() < kHeaderLines) throw SetupError(HeaderMissingText(logPath));
  } catch (const SetupError& error) {
    dialogs_.ShowError(error.what());
    return {UninstallExit::Error, false};
  }
  caption_ = log[0], success_ = log[1], question_ = log[2];
  if (!dialogs_.Ask(caption_, RemoveQuestion(caption_))) return {UninstallExit::Refused, false};

  areas_ = RemovalAreasFor(services_, installFolder.empty() ? folder : installFolder);
  std::vector<RemovalItem> files, folders, keys;
  for (size_t i = kHeaderLines - 1; i < log.size(); ++i) {
    RemovalItem item = ClassifyLogLine(services_, areas_, log[i]);
    // The log and the program go last, once everything else has.
    if (AnsiSameText(item.path, logPath) || AnsiSameText(item.path, programPath)) continue;
    switch (item.kind) {
      case RemovalKind::File: files.push_back(std::move(item)); break;
      case RemovalKind::Folder:
      case RemovalKind::StartMenuFolder: folders.push_back(std::move(item)); break;
      case RemovalKind::UninstallKey: keys.push_back(std::move(item)); break;
      case RemovalKind::Refused: refused_.push_back(log[i]); break;
      case RemovalKind::Nothing: break;
    }
  }
  const bool finished = RemoveFiles(std::move(files));
  if (finished) {
    RemoveFolders(std::move(folders));
    RemoveKeys(keys);
  }
  const UninstallOutcome outcome = Conclude(logPath, finished);
  if (outcome.removeProgram) RemoveOtherCopy(folder, areas_.installFolder, log);
  return outcome;
}

// The guarded copy takes the installation's own uninstaller and log; the
// installation's uninstaller takes the guarded copy named after its key,
// when that copy's log names the same key, so that a planted key line
// reaches no other product's copy.
void Uninstaller::RemoveOtherCopy(const std::string& programFolder, const std::string& installFolder,
                                  const std::vector<std::string>& log) {
  if (!installFolder.empty() && !AnsiSameText(installFolder, programFolder)) {
    // Only where the installation folder still is, not through a link in its
    // place, and only when that log has nothing left to remove.
    if (ClassifyLogLine(services_, areas_, installFolder + kUninstallerName).kind == RemovalKind::File &&
        RecordsNothingMore(installFolder + kUninstallLogName, log))
      RemoveUninstallerCopy(services_, installFolder);
    return;
  }
  const std::string& keyLine = log[3];
  if (ClassifyLogLine(services_, {}, keyLine).kind != RemovalKind::UninstallKey) return;
  const std::string guarded =
      GuardedUninstallFolder(services_, keyLine.substr(std::string_view(kUninstallKeyPrefix).size()));
  if (guarded.empty() || AnsiSameText(guarded, programFolder)) return;
  try {
    const std::vector<std::string> guardedLog = ReadUninstallLogFile(services_, guarded + kUninstallLogName);
    if (guardedLog.size() < kHeaderLines || guardedLog[3] != keyLine) return;
  } catch (const SetupError&) {
    return;
  }
  RemoveUninstallerCopy(services_, guarded);
}

// Whether the other copy's log records nothing removable beyond this one's.
// An update made without an Add/Remove Programs entry leaves the guarded
// copy's log as it was, while the installation's own records the update's
// files too. A log that cannot be read records nothing to remove.
bool Uninstaller::RecordsNothingMore(const std::string& otherLogPath, const std::vector<std::string>& log) {
  std::vector<std::string> other;
  try {
    other = ReadUninstallLogFile(services_, otherLogPath);
  } catch (const SetupError&) {
    return true;
  }
  other.erase(other.begin(), other.begin() + std::min(other.size(), kHeaderLines - 1));
  std::set<std::string> recordedHere;
  for (size_t i = kHeaderLines - 1; i < log.size(); ++i) recordedHere.insert(Folded(log[i]));
  const std::vector<std::string> removable = AcceptedLogLines(services_, areas_, other);
  return std::all_of(removable.begin(), removable.end(),
                     [&](const std::string& line) { return recordedHere.count(Folded(line)) != 0; });
}

// The installation's files go before the shortcuts: a user who stops at a
// file in use keeps the Start-menu shortcut that starts the removal again.
bool Uninstaller::RemoveFiles(std::vector<RemovalItem> items) {
  const std::string& installFolder = areas_.installFolder;
  const auto shortcuts = std::stable_partition(items.begin(), items.end(), [&](const RemovalItem& item) {
    return !installFolder.empty() && AnsiSameText(item.path.substr(0, installFolder.size()), installFolder);
  });
  return DeleteOrAsk({items.begin(), shortcuts}) && DeleteOrAsk({shortcuts, items.end()});
}

bool Uninstaller::DeleteOrAsk(const std::vector<RemovalItem>& items) {
  std::vector<std::string> stuck;
  for (const RemovalItem& item : items) {
    if (!StillAllowed(item)) continue;
    services_.DeleteFile(item.path);
    if (!Gone(item.path)) stuck.push_back(item.path);
  }
  left_.insert(left_.end(), stuck.begin(), stuck.end());
  return stuck.empty() || dialogs_.Ask(caption_, CannotDeleteText(stuck, question_));
}

// A volume that does not answer (a share whose server is off) has nothing
// to show either, which is no removal.
bool Uninstaller::Gone(const std::string& path) {
  return services_.Attributes(path) == kNoAttributes &&
         services_.Attributes(path.substr(0, RootLength(path))) != kNoAttributes;
}

// Decided again right before the removal: while an earlier deletion was held
// up (a user who may change files in the installation can hold one up),
// a folder on the way may have become a link.
bool Uninstaller::StillAllowed(const RemovalItem& item) {
  const std::string line = LogLineOf(item);
  if (ClassifyLogLine(services_, areas_, line).kind == item.kind) return true;
  refused_.push_back(line);
  return false;
}

void Uninstaller::RemoveFolders(std::vector<RemovalItem> items) {
  // Deeper folders first, so that their parents can be empty in turn; marked
  // Start-menu folders come after the shortcut folders at the same depth.
  std::stable_sort(items.begin(), items.end(), [](const RemovalItem& a, const RemovalItem& b) {
    if (a.path.size() != b.path.size()) return a.path.size() > b.path.size();
    return a.kind == RemovalKind::Folder && b.kind == RemovalKind::StartMenuFolder;
  });
  for (const RemovalItem& item : items) {
    if (!StillAllowed(item) || Gone(item.path)) continue;
    if (!services_.RemoveFolder(item.path)) {
      left_.push_back(item.path + "\\");
      continue;
    }
    if (item.kind == RemovalKind::StartMenuFolder) services_.NotifyShell(ShellEvent::Delete, item.path);
  }
}

void Uninstaller::RemoveKeys(const std::vector<RemovalItem>& items) {
  for (const RemovalItem& item : items)
    if (!services_.DeleteRegistryKey(item.path)) left_.push_back("HKEY_LOCAL_MACHINE\\" + item.path);
}

UninstallOutcome Uninstaller::Conclude(const std::string& logPath, bool finished) {
  // The log stays while anything it allows to remove is left, so that a
  // later run can finish the work.
  const bool logGone = finished && left_.empty() && services_.DeleteFile(logPath);
  if (!logGone && finished && left_.empty()) left_.push_back(logPath);
  if (left_.empty() && refused_.empty()) {
    dialogs_.Tell(caption_, success_);
    return {UninstallExit::Removed, true};
  }
  dialogs_.Tell(caption_, LeftoversText(left_, refused_));
  return {UninstallExit::Leftovers, logGone};
}

bool RemoveFinishedUninstaller(SystemServices& services, const std::string& programPath) {
  const std::string folder = FolderPart(programPath);
  // By the removal policy too: the folder may have become a link while the
  // uninstaller was ending.
  if (ClassifyLogLine(services, RemovalAreasFor(services, folder), programPath).kind != RemovalKind::File ||
      !AnsiSameText(programPath.substr(folder.size()), kUninstallerName) || services.FileExists(folder + kUninstallLogName))
    return false;
  if (!services.DeleteFile(programPath)) return false;
  services.RemoveFolder(StripTrailingBackslash(folder));
  return true;
}

}  // namespace zarno
