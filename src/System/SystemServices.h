#pragma once
// The one narrow door from the core to the operating system. Paths are
// Windows paths in Windows-1252 bytes (drive letter, backslashes); relative
// paths resolve against the current folder. The Win32 implementation is the
// real one; HostServices serves native builds and tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "System/Stream.h"

namespace zarno {

// MS-DOS date-time of a file's last write in local time: date high, time low.
using DosDateTime = int32_t;
inline constexpr DosDateTime kNoFile = -1;

inline constexpr uint32_t kAttrReadOnly = 0x01;
inline constexpr uint32_t kAttrDirectory = 0x10;

struct FolderItem {
  std::string name;  // without folder
  uint32_t attributes = 0;
};

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // Files. OpenRead raises "Cannot open file "%s". %s", CreateFile raises
  // "Cannot create file "%s". %s" (path and the system's reason).
  virtual bool FileExists(const std::string& path) = 0;
  virtual std::unique_ptr<Stream> OpenRead(const std::string& path) = 0;
  virtual std::unique_ptr<Stream> CreateFile(const std::string& path) = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  virtual DosDateTime FileDate(const std::string& path) = 0;  // kNoFile when missing
  virtual bool SetFileDate(const std::string& path, DosDateTime date) = 0;
  virtual bool IsReadOnly(const std::string& path) = 0;

  // Folders.
  virtual bool FolderExists(const std::string& path) = 0;
  virtual bool CreateFolder(const std::string& path) = 0;
  virtual std::string CurrentFolder() = 0;  // with a trailing backslash
  virtual bool SetCurrentFolder(const std::string& path) = 0;
  // Files and folders matching a pattern such as "D:\pak\*.pak" ('*' and '?'
  // in the last part, compared without regard to case), in listing order.
  virtual std::vector<FolderItem> ListFolder(const std::string& pattern) = 0;
};

}  // namespace zarno
