// The file, folder and drive members of Win32Services.
#include <windows.h>

#include "System/Errors.h"
#include "System/Paths.h"
#include "Win32/FileVersions.h"
#include "Win32/GuardedFolders.h"
#include "Win32/HandleStream.h"
#include "Win32/Registry.h"
#include "Win32/SystemErrors.h"
#include "Win32/Win32Paths.h"
#include "Win32/Win32Services.h"

namespace zarno::win32 {

namespace {

// The file (not a folder) that path names, as the system lists it; a pattern
// names none.
bool FindFile(const std::string& path, WIN32_FIND_DATAA& found) {
  // A wildcard would let FindFirstFileA match some other file, so patterns are turned away before
  // the search.
  if (path.find_first_of("*?") != std::string::npos) return false;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  // Only the first match is examined; found keeps its data, and FileDate reads the write time from
  // it.
  return !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

HANDLE OpenHandle(const std::string& path, DWORD access, DWORD creation) {
  // While this handle is open, other handles may read the file but not write or delete it.
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool Win32Services::FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A path that cannot be queried, or that names a folder, counts as no file.
  return attributes != kNoAttributes && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<Stream> Win32Services::OpenRead(const std::string& path) {
  HANDLE file = OpenHandle(path, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE)
    throw SetupError("Cannot open file \"" + path + "\". " + SystemMessage(GetLastError()));
  return std::make_unique<HandleStream>(file);
}

std::unique_ptr<Stream> Win32Services::CreateFile(const std::string& path) {
  // Windows refuses to re-create a read-only file even for an administrator;
  // Wine running as root would empty it.
  if (IsReadOnly(path))
    throw SetupError("Cannot create file \"" + path + "\". " + SystemMessage(ERROR_ACCESS_DENIED));
  // CREATE_ALWAYS empties an existing file or makes a new one; the handle is then passed to the
  // stream.
  HANDLE file = OpenHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE)
    throw SetupError("Cannot create file \"" + path + "\". " + SystemMessage(GetLastError()));
  return std::make_unique<HandleStream>(file);
}

std::unique_ptr<Stream> Win32Services::CreateNewFile(const std::string& path) {
  // CREATE_NEW fails with the system's error when the file already exists, so this never
  // overwrites anything.
  HANDLE file = OpenHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  if (file == INVALID_HANDLE_VALUE)
    throw SetupError("Cannot create file \"" + path + "\". " + SystemMessage(GetLastError()));
  return std::make_unique<HandleStream>(file);
}

bool Win32Services::DeleteFile(const std::string& path) { return DeleteFileA(path.c_str()); }

DosDateTime Win32Services::FileDate(const std::string& path) {
  WIN32_FIND_DATAA found;
  FILETIME local;
  WORD date = 0, time = 0;
  // Any failed step gives kNoFile. Failures include no such file, a folder, a pattern, or a time
  // the DOS format cannot hold, such as one before 1980.
  if (!FindFile(path, found) || !FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time))
    return kNoFile;
  // The DOS date fills the high 16 bits and the time the low 16. For example, date 0x5A21 and time
  // 0x6000 give 0x5A216000.
  return DosDateTime(uint32_t(date) << 16 | time);
}

bool Win32Services::SetFileDate(const std::string& path, DosDateTime date) {
  FILETIME local, utc;
  // The reverse split: the high word is the date and the low word the time. Both are read as local
  // time and converted to UTC, which is what SetFileTime expects.
  if (!DosDateTimeToFileTime(WORD(uint32_t(date) >> 16), WORD(date), &local) || !LocalFileTimeToFileTime(&local, &utc))
    return false;
  HANDLE file = OpenHandle(path, GENERIC_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Only the last-write time changes; the null creation and access times are left as they are.
  const bool set = SetFileTime(file, nullptr, nullptr, &utc);
  CloseHandle(file);
  return set;
}

bool Win32Services::IsReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_READONLY);
}

uint32_t Win32Services::Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

std::string Win32Services::FullPathName(const std::string& path) {
  char buffer[MAX_PATH];
  const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  // A result of MAX_PATH or more is the size the path would need, so a path that is too long gives
  // an empty string, just as a failure does.
  return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

bool Win32Services::FolderExists(const std::string& path) { return win32::FolderExists(path); }

SystemStatus Win32Services::CreateFolder(const std::string& path) {
  return {CreateDirectoryA(path.c_str(), nullptr) ? 0 : uint32_t(GetLastError())};
}

bool Win32Services::RemoveFolder(const std::string& path) {
  // The path may carry a trailing backslash; it is removed before the call.
  return RemoveDirectoryA(StripTrailingBackslash(path).c_str());
}

bool Win32Services::IsLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(StripTrailingBackslash(path).c_str());
  // Every reparse point counts as a link here, junctions and symbolic links alike.
  return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string Win32Services::CurrentFolder() {
  char buffer[MAX_PATH];
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
  return WithTrailingBackslash(n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string());
}

SystemStatus Win32Services::SetCurrentFolder(const std::string& path) {
  return {SetCurrentDirectoryA(path.c_str()) ? 0 : uint32_t(GetLastError())};
}

std::vector<FolderItem> Win32Services::ListFolder(const std::string& pattern) {
  std::vector<FolderItem> items;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return items;
  do {
    const std::string name = found.cFileName;
    // The entries for the folder itself and its parent are skipped. Only the kAttrReadOnly and
    // kAttrDirectory bits of each attribute set are kept.
    if (name == "." || name == "..") continue;
    items.push_back({name, found.dwFileAttributes & (kAttrReadOnly | kAttrDirectory)});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return items;
}

SystemStatus Win32Services::CreateGuardedFolder(const std::string& path) { return {win32::CreateGuardedFolder(path)}; }

std::string Win32Services::ProgramFilesFolder() { return GetProgramFilesDir(); }

std::string Win32Services::FileVersion(const std::string& path) {
  VS_FIXEDFILEINFO version;
  if (!ReadFixedFileVersion(path, version)) return {};
  return std::to_string(HIWORD(version.dwFileVersionMS)) + "." + std::to_string(LOWORD(version.dwFileVersionMS)) +
         "." + std::to_string(HIWORD(version.dwFileVersionLS)) + "." + std::to_string(LOWORD(version.dwFileVersionLS));
}

std::string Win32Services::ProgramPath() {
  char buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  // A result equal to MAX_PATH means the name was cut off, so it becomes an empty string.
  return std::string(buffer, n < MAX_PATH ? n : 0);
}

uint32_t Win32Services::DriveType(const std::string& root) { return GetDriveTypeA(root.c_str()); }

int64_t Win32Services::DriveFreeBytes(char letter) {
  const std::string root = std::string(1, letter) + ":\\";
  // The first Windows 95 knows only the 32-bit form.
  using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  // GetDiskFreeSpaceExA is looked up at run time rather than imported, so the program still loads
  // where kernel32 lacks it.
  auto freeSpaceEx = reinterpret_cast<FreeSpaceEx>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "GetDiskFreeSpaceExA")));
  if (freeSpaceEx) {
    ULARGE_INTEGER available, total, free;
    // The result is the free bytes available to the calling user, which quotas can make lower than
    // the drive's total free space; -1 means failure.
    return freeSpaceEx(root.c_str(), &available, &total, &free) ? int64_t(available.QuadPart) : -1;
  }
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, clusters;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) return -1;
  // The value is widened to 64 bits before multiplying. For example, 8 sectors of 512 bytes times
  // 2,000,000 free clusters is 8,192,000,000, which would wrap in 32-bit DWORD arithmetic.
  return int64_t(sectorsPerCluster) * bytesPerSector * freeClusters;
}

}  // namespace zarno::win32
