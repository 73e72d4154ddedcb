#pragma once
// The system services over the real Win32 calls (the ANSI forms, so paths are
// Windows-1252 bytes). The shell's link object needs COM on the calling
// thread (ComApartment).

// <windows.h> makes two members of the services macros for its ANSI
// functions: once included here, it cannot bring them back in a file that
// includes this header before any other of the services.
#include <windows.h>
#undef CreateFile
#undef DeleteFile

#include "System/SystemServices.h"

namespace zarno::win32 {

class Win32Services : public SystemServices {
 public:
  // The wizard's window, which owns the shell's windows and the error box;
  // until it is told, the thread's active window does.
  void SetMainWindow(HWND window) { mainWindow_ = window; }

  // Win32Files.cpp
  bool FileExists(const std::string& path) override;
  std::unique_ptr<Stream> OpenRead(const std::string& path) override;
  std::unique_ptr<Stream> CreateFile(const std::string& path) override;
  std::unique_ptr<Stream> CreateNewFile(const std::string& path) override;
  bool DeleteFile(const std::string& path) override;
  DosDateTime FileDate(const std::string& path) override;
  bool SetFileDate(const std::string& path, DosDateTime date) override;
  bool IsReadOnly(const std::string& path) override;
  uint32_t Attributes(const std::string& path) override;
  std::string FullPathName(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  SystemStatus CreateFolder(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  std::string CurrentFolder() override;
  SystemStatus SetCurrentFolder(const std::string& path) override;
  std::vector<FolderItem> ListFolder(const std::string& pattern) override;
  SystemStatus CreateGuardedFolder(const std::string& path) override;
  std::string ProgramPath() override;
  std::string ProgramFilesFolder() override;
  std::string FileVersion(const std::string& path) override;
  uint32_t DriveType(const std::string& root) override;
  int64_t DriveFreeBytes(char letter) override;

  // Win32Services.cpp
  void ShowErrorBox(const std::string& text) override;
  void ShowWarningBox(const std::string& caption, const std::string& text) override;
  PlatformFlags Platform() override;
  int CompareText(std::string_view a, std::string_view b) override;
  std::string SpecialFolder(int32_t csidl) override;
  void CreateShellLink(const ShellLink& link) override;
  void NotifyShell(ShellEvent event, const std::string& path) override;
  bool ShellOpen(const std::string& document, int32_t showMode) override;
  bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder) override;
  void Pause(uint32_t milliseconds) override;
  std::string AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                                const std::string& installPath) override;
  bool DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details) override;
  bool DeleteRegistryKey(const std::string& keyPath) override;
  void InstallFont(const std::string& fileName, const std::string& sourceFolder,
                   const std::string& fontName) override;
  bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                  int32_t showMode) override;
  ProcessStart RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                     const std::string& folder, int32_t showMode) override;

 private:
  HWND Owner() const;

  HWND mainWindow_ = nullptr;
};

}  // namespace zarno::win32
