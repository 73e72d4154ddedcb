/*
 * Lets a test run code at the moment one chosen file is about to be deleted, then deletes that
 * file through the host services. Also probes whether the host can make folder links.
 */
#include "support/StalledDeletion.h"

#include <utility>

#include "InstallPak/IniFile.h"

namespace zarno::test {

void StalledDeletionServices::StallDeletion(const std::string& path, std::function<void()> meanwhile) {
  stalledPath_ = path;
  meanwhile_ = std::move(meanwhile);
}

bool StalledDeletionServices::DeleteFile(const std::string& path) {
  // The path matches without case through AnsiSameText. std::exchange empties meanwhile_ before
  // calling it, so it runs once even if it deletes that file itself.
  if (meanwhile_ && AnsiSameText(path, stalledPath_)) std::exchange(meanwhile_, nullptr)();
  return HostServices::DeleteFile(path);
}

bool HostMakesFolderLinks(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "link-probe";
  std::error_code error;
  std::filesystem::create_directory_symlink(folder, probe, error);
  // Any error, such as missing rights, counts as no links; the probe link is removed again.
  if (error) return false;
  std::filesystem::remove(probe, error);
  return true;
}

}  // namespace zarno::test
