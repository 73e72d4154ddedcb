#pragma once
// The system services over the host's file system, for native builds, the
// tools and the tests. Drive letters map to host folders ("C:" to a temporary
// folder, say); unmapped drives are the real ones on Windows and absent
// elsewhere; paths starting with "/" are host paths and pass through.
// Names are found without regard to letter case, as on Windows.
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "System/LocaleOrder.h"
#include "System/SystemServices.h"

namespace zarno {

struct ShellNotice {
  ShellEvent event;
  std::string path;
};

struct MessageBoxShown {
  std::string caption, text;
};

struct BrowseCall {
  std::string title, root, folder;  // folder: the first selection
};

struct StartedProgram {
  std::string program, parameters, folder;
  int32_t showMode = 0;
  bool asShellUser = false;
};

class HostServices : public SystemServices {
 public:
  HostServices();

  void MapDrive(char letter, const std::filesystem::path& folder);
  // A network share such as "\\server\share"; unmapped shares are absent.
  void MapShare(const std::string& share, const std::filesystem::path& folder);
  // The host path a Windows path names (the file need not exist).
  std::filesystem::path HostPath(const std::string& path) const;

  bool FileExists(const std::string& path) override;
  std::unique_ptr<Stream> OpenRead(const std::string& path) override;
  std::unique_ptr<Stream> CreateFile(const std::string& path) override;
  // Exclusive creation; the host has no sharing modes to refuse writers with.
  std::unique_ptr<Stream> CreateNewFile(const std::string& path) override;
  bool DeleteFile(const std::string& path) override;
  DosDateTime FileDate(const std::string& path) override;
  bool SetFileDate(const std::string& path, DosDateTime date) override;
  bool IsReadOnly(const std::string& path) override;
  // A host symbolic link stands for a reparse point.
  uint32_t Attributes(const std::string& path) override;
  // Windows paths with a drive resolve by name; others are given back as they are.
  std::string FullPathName(const std::string& path) override;

  bool FolderExists(const std::string& path) override;
  SystemStatus CreateFolder(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  std::string CurrentFolder() override;
  SystemStatus SetCurrentFolder(const std::string& path) override;
  std::vector<FolderItem> ListFolder(const std::string& pattern) override;
  // Made or taken as CreateFolder would, then listed in guardedFolders.
  SystemStatus CreateGuardedFolder(const std::string& path) override;
  std::vector<std::string> guardedFolders;

  // A mapped drive is a fixed disk unless told otherwise; others have no root.
  void SetDriveType(char letter, uint32_t type) { driveTypes_[char(std::toupper(letter))] = type; }
  void SetProgramPath(const std::string& path) { programPath_ = path; }
  std::string ProgramPath() override { return programPath_; }
  std::string ProgramFilesFolder() override { return programFilesFolder; }
  std::string programFilesFolder = "C:\\Program Files\\";
  // The version told in fileVersions for that path; empty otherwise.
  std::string FileVersion(const std::string& path) override;
  std::map<std::string, std::string> fileVersions;
  uint32_t DriveType(const std::string& root) override;
  void ShowErrorBox(const std::string& text) override { ErrorBoxes.push_back(text); }
  std::vector<std::string> ErrorBoxes;
  void ShowWarningBox(const std::string& caption, const std::string& text) override {
    warningBoxes.push_back({caption, text});
  }
  std::vector<MessageBoxShown> warningBoxes;
  // Told free bytes win; otherwise a mapped drive reports its host volume's
  // space and any other letter -1.
  void SetDriveFreeBytes(char letter, int64_t bytes) { driveFree_[char(std::toupper(letter))] = bytes; }
  int64_t DriveFreeBytes(char letter) override;

  PlatformFlags Platform() override { return platform; }
  // The user locale's order as Windows gives it (LocaleCompareText).
  int CompareText(std::string_view a, std::string_view b) override { return LocaleCompareText(a, b); }
  void SetSpecialFolder(int32_t csidl, const std::string& path) { specialFolders_[csidl] = path; }
  std::string SpecialFolder(int32_t csidl) override;
  // Writes a small stand-in file at the link's path; a missing folder is not reported.
  void CreateShellLink(const ShellLink& link) override;
  void NotifyShell(ShellEvent event, const std::string& path) override;
  // Records the request; a file that does not exist cannot be opened.
  bool ShellOpen(const std::string& document, int32_t showMode) override;
  std::vector<StartedProgram> openedDocuments;
  // Answers with browseAnswer (none: the user cancels) and records the call.
  bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder) override;
  std::optional<std::string> browseAnswer;
  std::vector<BrowseCall> browseCalls;
  void Pause(uint32_t milliseconds) override;
  std::string AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                                const std::string& installPath) override;
  // String values as they are, DWORD values in decimal.
  bool DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details) override;
  bool DeleteRegistryKey(const std::string& keyPath) override;
  void InstallFont(const std::string& fileName, const std::string& sourceFolder,
                   const std::string& fontName) override;
  // Records the start; a program file that does not exist cannot be started.
  bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                  int32_t showMode) override;
  // Records the start as the shell's user when shellWindowExists, else as RunAndWait does.
  ProcessStart RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                     const std::string& folder, int32_t showMode) override;
  bool shellWindowExists = true;

  // Faults to survive. A disk that has only so many bytes left for the files
  // made through CreateFile (deleting one of them gives its bytes back):
  // writes past it are cut short, as on a full disk.
  void SetDiskSpace(int64_t bytes);
  // A file held open by another program, without sharing: it cannot be
  // opened, created or deleted.
  void LockFile(const std::string& path);

  // What the system would hold, kept in memory for the tests to look at.
  PlatformFlags platform;
  bool uninstallKeyOpens = true;  // false as for a user without administrator rights
  bool registryWritable = true;   // false: the Add/Remove Programs values are refused
  // HKEY_LOCAL_MACHINE: key path, then value name to string data.
  std::map<std::string, std::map<std::string, std::string>> registry;
  std::vector<ShellLink> shellLinks;
  std::vector<ShellNotice> shellNotices;
  std::vector<std::string> systemFonts;  // font files added to the running system
  std::vector<StartedProgram> startedPrograms;

 private:
  bool Locked(const std::string& path) const;
  std::unique_ptr<Stream> Charged(std::unique_ptr<Stream> file, const std::filesystem::path& host);

  std::map<char, uint32_t> driveTypes_;
  std::shared_ptr<int64_t> diskSpace_;                // unlimited when null
  std::map<std::filesystem::path, std::shared_ptr<int64_t>> charged_;  // bytes each file took of it
  std::vector<std::filesystem::path> locked_;
  std::map<char, int64_t> driveFree_;
  std::string programPath_ = "C:\\Setup.exe";
  std::string Absolute(const std::string& path) const;
  std::map<char, std::filesystem::path> drives_;
  std::map<std::string, std::filesystem::path> shares_;  // by upper-case name
  std::map<int32_t, std::string> specialFolders_;
  std::string current_;  // with a trailing separator
};

// Whether a name matches a pattern of '*' and '?', without regard to case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace zarno
