#pragma once
// The system services over the host's file system, for native builds, the
// tools and the tests. Drive letters map to host folders ("C:" to a temporary
// folder, say); unmapped drives are the real ones on Windows and absent
// elsewhere; paths starting with "/" are host paths and pass through.
// Names are found without regard to letter case, as on Windows.
#include <filesystem>
#include <map>

#include "System/SystemServices.h"

namespace zarno {

class HostServices : public SystemServices {
 public:
  HostServices();

  void MapDrive(char letter, const std::filesystem::path& folder);
  // The host path a Windows path names (the file need not exist).
  std::filesystem::path HostPath(const std::string& path) const;

  bool FileExists(const std::string& path) override;
  std::unique_ptr<Stream> OpenRead(const std::string& path) override;
  std::unique_ptr<Stream> CreateFile(const std::string& path) override;
  bool DeleteFile(const std::string& path) override;
  DosDateTime FileDate(const std::string& path) override;
  bool SetFileDate(const std::string& path, DosDateTime date) override;
  bool IsReadOnly(const std::string& path) override;

  bool FolderExists(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  std::string CurrentFolder() override;
  bool SetCurrentFolder(const std::string& path) override;
  std::vector<FolderItem> ListFolder(const std::string& pattern) override;

 private:
  std::string Absolute(const std::string& path) const;
  std::map<char, std::filesystem::path> drives_;
  std::string current_;  // with a trailing separator
};

// Whether a name matches a pattern of '*' and '?', without regard to case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace zarno
