#pragma once
// The system services over the real Win32 calls (the ANSI forms, so paths are
// Windows-1252 bytes). The shell's link object needs COM on the calling
// thread (ComApartment).
// <windows.h> makes two members of the services macros for its ANSI functions.
#undef CreateFile
#undef DeleteFile

#include "System/SystemServices.h"

namespace zarno::win32 {

class Win32Services : public SystemServices {
 public:
  // Win32Files.cpp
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
  std::string ProgramPath() override;
  uint32_t DriveType(const std::string& root) override;

  // Win32Services.cpp
  void ShowErrorBox(const std::string& text) override;
  PlatformFlags Platform() override;
  std::string SpecialFolder(int32_t csidl) override;
  void CreateShellLink(const ShellLink& link) override;
  void NotifyShell(ShellEvent event, const std::string& path) override;
  void Pause(uint32_t milliseconds) override;
  std::string AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                                const std::string& installPath) override;
  void InstallFont(const std::string& fileName, const std::string& sourceFolder,
                   const std::string& fontName) override;
  bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                  int32_t showMode) override;
};

// Free bytes on the drive of a letter; -1 when it cannot be read (no medium,
// no such drive).
int64_t DriveFreeSpace(char letter);

}  // namespace zarno::win32
