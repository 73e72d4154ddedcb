#pragma once
// The one narrow door from the core to the operating system. Paths are
// Windows paths in Windows-1252 bytes (drive letter, backslashes); relative
// paths resolve against the current folder. The Win32 implementation is the
// real one; HostServices serves native builds and tests.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "System/ProcessStart.h"
#include "System/Stream.h"
#include "System/UninstallDetails.h"

namespace zarno {

// MS-DOS date-time of a file's last write in local time: date high, time low.
using DosDateTime = int32_t;
inline constexpr DosDateTime kNoFile = -1;

inline constexpr uint32_t kAttrReadOnly = 0x01;
inline constexpr uint32_t kAttrDirectory = 0x10;
// A symbolic link or junction: followed, it may lead anywhere.
inline constexpr uint32_t kAttrReparsePoint = 0x400;
inline constexpr uint32_t kNoAttributes = 0xFFFFFFFF;

inline constexpr uint32_t kDriveNoRoot = 1;
inline constexpr uint32_t kDriveFixed = 3;
inline constexpr uint32_t kDriveCdRom = 5;

struct FolderItem {
  std::string name;  // without folder
  uint32_t attributes = 0;
};

// Fixed when the program starts.
struct PlatformFlags {
  bool IsNT = true;
  bool IsVista = true;
  bool IsAdmin = true;
};

// Shell special folders, by their CSIDL numbers.
inline constexpr int32_t kCsidlPrograms = 2;
inline constexpr int32_t kCsidlDesktop = 16;
inline constexpr int32_t kCsidlFonts = 20;
inline constexpr int32_t kCsidlCommonPrograms = 23;
inline constexpr int32_t kCsidlCommonDesktop = 25;

// Change notices sent to the shell, by their SHCNE values.
enum class ShellEvent : uint32_t { Create = 2, Delete = 4, MakeFolder = 8, UpdateFolder = 0x1000 };

// What a shell link file holds; empty texts are left unset.
struct ShellLink {
  std::string linkFile;  // with ".lnk"
  std::string description;
  std::string target;
  std::string arguments;
  std::string workingFolder;
  std::string iconFile;
  int32_t iconIndex = 0;
};

// System error codes, as Windows numbers them.
inline constexpr uint32_t kErrorFileNotFound = 2;
inline constexpr uint32_t kErrorPathNotFound = 3;
inline constexpr uint32_t kErrorAccessDenied = 5;
inline constexpr uint32_t kErrorWriteProtect = 19;
inline constexpr uint32_t kErrorDiskFull = 112;
inline constexpr uint32_t kErrorInvalidName = 123;
inline constexpr uint32_t kErrorAlreadyExists = 183;
inline constexpr uint32_t kErrorFileNameTooLong = 206;
inline constexpr uint32_t kErrorNotAFolder = 267;

// The outcome of a call that can fail: the system's error code, 0 on success.
struct SystemStatus {
  uint32_t ErrorCode = 0;
  explicit operator bool() const { return ErrorCode == 0; }
};

inline constexpr int32_t kShowNormal = 1;
inline constexpr int32_t kShowMaximized = 3;

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // Files. OpenRead raises "Cannot open file "%s". %s", CreateFile raises
  // "Cannot create file "%s". %s" (path and the system's reason).
  virtual bool FileExists(const std::string& path) = 0;
  virtual std::unique_ptr<Stream> OpenRead(const std::string& path) = 0;
  virtual std::unique_ptr<Stream> CreateFile(const std::string& path) = 0;
  // Creates the file only when nothing of that name exists, so that it is
  // never a file someone else placed there; raises as CreateFile otherwise.
  // While it is open, others may read it, never write or delete it.
  virtual std::unique_ptr<Stream> CreateNewFile(const std::string& path) = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  virtual DosDateTime FileDate(const std::string& path) = 0;  // kNoFile when missing
  virtual bool SetFileDate(const std::string& path, DosDateTime date) = 0;
  virtual bool IsReadOnly(const std::string& path) = 0;
  // The attributes of the file or folder itself (a link is not followed);
  // kNoAttributes when there is none.
  virtual uint32_t Attributes(const std::string& path) = 0;
  // The absolute form the system gives a path ("." and ".." resolved,
  // separators made backslashes); empty when it gives none.
  virtual std::string FullPathName(const std::string& path) = 0;

  // Folders.
  virtual bool FolderExists(const std::string& path) = 0;
  // One folder; its parent must exist.
  virtual SystemStatus CreateFolder(const std::string& path) = 0;
  // True when the folder or file is a junction or symbolic link (a reparse
  // point): what is written through it lands somewhere else.
  virtual bool IsLink(const std::string& path) = 0;
  // Removes an empty folder; false when it is missing, not empty or refused.
  virtual bool RemoveFolder(const std::string& path) = 0;
  virtual std::string CurrentFolder() = 0;  // with a trailing backslash
  virtual SystemStatus SetCurrentFolder(const std::string& path) = 0;
  // Files and folders matching a pattern such as "D:\pak\*.pak" ('*' and '?'
  // in the last part, compared without regard to case), in listing order.
  virtual std::vector<FolderItem> ListFolder(const std::string& pattern) = 0;

  // Makes the folder, or takes the one there, so that only administrators
  // and the system may change what it holds; its parent must exist.
  virtual SystemStatus CreateGuardedFolder(const std::string& path) = 0;

  // The program and its drives.
  virtual std::string ProgramPath() = 0;  // the running program's full path
  // The system's "Program Files" folder with a trailing backslash; empty when unknown.
  virtual std::string ProgramFilesFolder() = 0;
  // The file version of a program's version resource ("3.1.0.12"); empty when it has none.
  virtual std::string FileVersion(const std::string& path) = 0;
  // The kind of drive a root such as "E:\" is, as the system numbers it.
  virtual uint32_t DriveType(const std::string& root) = 0;
  // The platform's standard error box (caption "Error", one OK button).
  virtual void ShowErrorBox(const std::string& text) = 0;
  // A system-modal box with the warning icon and one OK button, owned by no window.
  virtual void ShowWarningBox(const std::string& caption, const std::string& text) = 0;
  // Free bytes of the drive with that letter; -1 when it cannot be read
  // (no medium, unknown letter).
  virtual int64_t DriveFreeBytes(char letter) = 0;

  // Platform and shell.
  virtual PlatformFlags Platform() = 0;
  // Orders two texts as the user's locale does, without regard to case:
  // negative, zero or positive.
  virtual int CompareText(std::string_view a, std::string_view b) = 0;
  // The folder's path without a trailing backslash; empty when the shell has none.
  virtual std::string SpecialFolder(int32_t csidl) = 0;
  // Saves the link file, overwriting it; raises when the shell's link object is unavailable.
  virtual void CreateShellLink(const ShellLink& link) = 0;
  // UpdateFolder notices are delivered at once.
  virtual void NotifyShell(ShellEvent event, const std::string& path) = 0;
  // Opens a document or address with the shell's default verb, owned by the
  // main window; false when the shell could not open it.
  virtual bool ShellOpen(const std::string& document, int32_t showMode) = 0;
  // The shell's folder browser with title as its instruction, root (empty:
  // the whole namespace) and folder as the first selection. True and folder
  // replaced when the user chose one; false and folder unchanged on Cancel.
  virtual bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder) = 0;
  // Blocks the thread, for the short waits before a retry.
  virtual void Pause(uint32_t milliseconds) = 0;

  // The Add/Remove Programs entry under HKEY_LOCAL_MACHINE; returns the key
  // path, empty when the Uninstall key could not be opened or the old entry
  // not deleted. Raises "Failed to create key %s" / "Failed to set data for '%s'".
  virtual std::string AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                                        const std::string& installPath) = 0;
  // Adds the details, with NoModify and NoRepair, to the entry made by
  // AddUninstallEntry; false when the system refuses one of them.
  virtual bool DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details) = 0;
  // Deletes a key of HKEY_LOCAL_MACHINE with its subkeys; true when it is
  // gone, also when there was none.
  virtual bool DeleteRegistryKey(const std::string& keyPath) = 0;
  // Copies the font into the Fonts folder unless there, registers it under
  // fontName and adds it to the running system; failures are reported to the
  // user by the service itself, never raised.
  virtual void InstallFont(const std::string& fileName, const std::string& sourceFolder,
                           const std::string& fontName) = 0;
  // Starts the program through the shell and waits for it to end, keeping
  // the window responsive; false when it could not be started.
  virtual bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                          int32_t showMode) = 0;
  // The same with the rights of the user's desktop shell: the program gets
  // the token of the process that owns the shell's window, which is the
  // interactive user's own, without the administrator rights Setup was given.
  // Without a shell window the program is started as RunAndWait does.
  virtual ProcessStart RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                             const std::string& folder, int32_t showMode) = 0;
};

}  // namespace zarno
