/*
 * Implements the system services on the host's own file system. Windows paths with drive letters
 * or server shares are mapped onto host folders, with names matched ignoring case and relative
 * paths resolved against a current folder kept as a string. File calls go through HostPath and
 * return FileStream objects. When a disk space is set, created files are wrapped so that their
 * growth is charged against it. Registry writes, shell links, started programs, browse calls and
 * shell notices are recorded in members rather than performed.
 */
#include "System/HostServices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "System/DosDate.h"
#include "System/Errors.h"
#include "System/FileStream.h"
#include "System/Paths.h"

namespace fs = std::filesystem;

namespace zarno {

namespace {

// Upper-casing is ASCII only, so accented Windows-1252 letters still compare case-sensitively.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// A drive path is a letter followed by a colon, as in "c:foo" or "C:\x".
bool HasDrive(const std::string& p) { return p.size() >= 2 && p[1] == ':' && std::isalpha((unsigned char)p[0]); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
// Only two leading backslashes make a network path; forward slashes do not count.
bool IsNetworkPath(const std::string& p) { return p.size() >= 2 && p[0] == '\\' && p[1] == '\\'; }

// Runs of separators count as one, and leading or trailing separators give no empty part, so
// "\a//b\" gives a and b.
std::vector<std::string> SplitParts(const std::string& p) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : p) {
    if (IsSeparator(c)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The existing entry of folder that is called name in some letter case, else name.
std::string FindCase(const fs::path& folder, const std::string& name) {
  // The exact name is tried first; only when it is missing is the folder listed, and the first
  // entry equal to it ignoring case is used. A folder that cannot be listed leaves the name as it
  // is.
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return name;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (SameName(candidate, name)) return candidate;
  }
  return name;
}

// A drive nobody mapped: the real drive on Windows, nothing on other hosts.
fs::path UnmappedDrive(char letter) {
#ifdef _WIN32
  return fs::path(std::string(1, letter) + ":\\");
#else
  // Elsewhere an unmapped letter points into a folder that is not expected to exist, so any access
  // through it fails.
  return fs::path("/nonexistent-drive") / std::string(1, letter);
#endif
}

// Reads errno, so it must be called straight after the failing C call.
std::string Reason() { return std::strerror(errno); }

// The code Windows gives for what the host reports as errnoValue.
uint32_t WindowsError(int errnoValue) {
  // Errors without a mapping of their own, such as EACCES or EPERM, become access denied.
  switch (errnoValue) {
    case EEXIST: return kErrorAlreadyExists;
    case ENOENT:
    case ENOTDIR: return kErrorPathNotFound;
    case EROFS: return kErrorWriteProtect;
    case ENOSPC: return kErrorDiskFull;
    case ENAMETOOLONG: return kErrorFileNameTooLong;
    case EINVAL: return kErrorInvalidName;
    default: return kErrorAccessDenied;
  }
}

constexpr char kSharingViolation[] = "The process cannot access the file because it is being used by another process.";

// A created file on a disk with little space left: what does not fit is not written.
class ChargedStream : public Stream {
 public:
  ChargedStream(std::unique_ptr<Stream> file, std::shared_ptr<int64_t> space, std::shared_ptr<int64_t> charged)
      : file_(std::move(file)), space_(std::move(space)), charged_(std::move(charged)) {}
  size_t Read(void* buffer, size_t n) override { return file_->Read(buffer, n); }
  // Room is the bytes this file already holds on disk plus the free space. For example, with 100
  // charged, 50 free, position 120 and a write of 60: the end of 180 exceeds the room of 150, so
  // only 30 bytes are written. Space then drops to 0 and the charge rises to 150, and the short
  // count reports the full disk.
  size_t Write(const void* buffer, size_t n) override {
    const int64_t end = file_->Position() + int64_t(n);
    const int64_t room = *charged_ + *space_;
    if (end > room) n -= size_t(std::min<int64_t>(int64_t(n), end - room));
    const size_t done = file_->Write(buffer, n);
    // Only growth beyond the furthest end so far is charged, so rewriting earlier bytes costs
    // nothing.
    const int64_t growth = std::max<int64_t>(0, file_->Position() - *charged_);
    *space_ -= growth, *charged_ += growth;
    return done;
  }
  void Seek(int64_t position) override { file_->Seek(position); }
  int64_t Position() const override { return file_->Position(); }
  int64_t Size() const override { return file_->Size(); }

 private:
  std::unique_ptr<Stream> file_;
  std::shared_ptr<int64_t> space_;
  std::shared_ptr<int64_t> charged_;  // the file's bytes on the disk: its furthest end so far
};

// A path whose status cannot be read counts as writable.
bool WritableByOwner(const fs::path& p) {
  std::error_code ec;
  auto st = fs::status(p, ec);
  return ec || (st.permissions() & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

// Wildcard match ignoring ASCII case, where '?' takes one character and '*' takes any run. On a
// mismatch, the last star swallows one more character and matching resumes after it, so "*.txt"
// matches "notes.txt" but not "notes.txt.bak".
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++, starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A separator is appended so that relative names can be joined straight onto the current folder.
HostServices::HostServices() {
  current_ = fs::current_path().string();
  if (!IsSeparator(current_.back())) current_ += '/';
}

// Letters are stored upper-case, so 'c' and 'C' map the same drive.
void HostServices::MapDrive(char letter, const fs::path& folder) { drives_[Upper(letter)] = folder; }

// The key is compared with the upper-cased server-and-share prefix that HostPath cuts from a
// network path.
void HostServices::MapShare(const std::string& share, const fs::path& folder) {
  std::string key;
  for (char c : share) key += Upper(c);
  shares_[key] = folder;
}

// Network paths go through ExpandFileName, while drive paths and paths starting with '/' are kept.
// A single leading backslash takes the current folder's drive, so "\x" with "C:\w\" gives "C:\x".
// Anything else is appended to the current folder, which always ends in a separator.
std::string HostServices::Absolute(const std::string& path) const {
  if (IsNetworkPath(path)) return ExpandFileName(current_, path);
  if (HasDrive(path) || (!path.empty() && path[0] == '/')) return path;
  if (!path.empty() && path[0] == '\\') return HasDrive(current_) ? current_.substr(0, 2) + path : path;
  return current_ + path;
}

fs::path HostServices::HostPath(const std::string& path) const {
  std::string abs = Absolute(path);
  fs::path root = "/";
  std::string rest = abs;
  if (HasDrive(abs)) {
    auto drive = drives_.find(Upper(abs[0]));
    root = drive != drives_.end() ? drive->second : UnmappedDrive(Upper(abs[0]));
    rest = abs.substr(2);
  } else if (IsNetworkPath(abs)) {
    const size_t server = abs.find('\\', 2);
    // The end is the backslash after the share name, or the end of the string. For
    // "\\srv\docs\a.txt", server is 5 and end is 10, which gives the key "\\SRV\DOCS" and the rest
    // "\a.txt".
    const size_t end = server == std::string::npos ? abs.size() : std::min(abs.find('\\', server + 1), abs.size());
    std::string key;
    for (char c : abs.substr(0, end)) key += Upper(c);
    auto share = shares_.find(key);
    // An unmapped share points into a folder that is not expected to exist.
    root = share != shares_.end() ? share->second : fs::path("/nonexistent-share") / "share";
    rest = abs.substr(end);
  }
  // Resolve "." and ".." by name, never above the root, as Windows does.
  std::vector<std::string> parts;
  for (const std::string& part : SplitParts(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  fs::path result = root;
  // Each part is matched ignoring case inside the folder built so far, so "C:\PROGRAM\x" finds an
  // existing "Program" folder.
  for (const std::string& part : parts) result /= FindCase(result, part);
  return result;
}

bool HostServices::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(HostPath(path), ec);
}

void HostServices::SetDiskSpace(int64_t bytes) { diskSpace_ = std::make_shared<int64_t>(bytes); }

// Locks are kept as host paths, so spellings that resolve to the same host file, such as ones
// using "..", count as one lock.
void HostServices::LockFile(const std::string& path) { locked_.push_back(HostPath(path)); }

bool HostServices::Locked(const std::string& path) const {
  return std::find(locked_.begin(), locked_.end(), HostPath(path)) != locked_.end();
}

// Without a disk space, streams are returned unwrapped. Creating the file again truncates it, so
// its earlier charge is returned to the space and a fresh counter starts at zero.
std::unique_ptr<Stream> HostServices::Charged(std::unique_ptr<Stream> file, const fs::path& host) {
  if (!diskSpace_) return file;
  auto& charged = charged_[host];
  if (charged) *diskSpace_ += *charged;  // truncated by the creation
  charged = std::make_shared<int64_t>(0);
  return std::make_unique<ChargedStream>(std::move(file), diskSpace_, charged);
}

namespace {

// Written through at once, as on Windows: a full disk fails the write that
// meets it, not a buffered close whose failure nobody hears.
std::unique_ptr<Stream> Unbuffered(std::FILE* file) {
  std::setvbuf(file, nullptr, _IONBF, 0);
  return std::make_unique<FileStream>(file);
}

}  // namespace

// A locked path fails with the Windows sharing-violation text instead of the host's error; files
// opened for reading are never charged.
std::unique_ptr<Stream> HostServices::OpenRead(const std::string& path) {
  if (Locked(path)) throw SetupError("Cannot open file \"" + path + "\". " + kSharingViolation);
  std::FILE* f = std::fopen(HostPath(path).string().c_str(), "rb");
  if (!f) throw SetupError("Cannot open file \"" + path + "\". " + Reason());
  return std::make_unique<FileStream>(f);
}

std::unique_ptr<Stream> HostServices::CreateFile(const std::string& path) {
  fs::path host = HostPath(path);
  if (Locked(path)) throw SetupError("Cannot create file \"" + path + "\". " + kSharingViolation);
  // Windows refuses to overwrite a read-only file, even for an administrator.
  if (FileExists(path) && !WritableByOwner(host))
    throw SetupError("Cannot create file \"" + path + "\". " + std::strerror(EACCES));
  // "w+b" truncates an existing file or makes a new one, and the handle can also read back what
  // was written.
  std::FILE* f = std::fopen(host.string().c_str(), "w+b");
  if (!f) throw SetupError("Cannot create file \"" + path + "\". " + Reason());
  return Charged(Unbuffered(f), host);
}

// The "x" flag makes fopen fail when the file already exists, so only a file made by this call is
// returned. Unlike CreateFile, it neither checks locks nor charges disk space.
std::unique_ptr<Stream> HostServices::CreateNewFile(const std::string& path) {
  std::FILE* f = std::fopen(HostPath(path).string().c_str(), "w+xb");
  if (!f) throw SetupError("Cannot create file \"" + path + "\". " + Reason());
  return Unbuffered(f);
}

bool HostServices::DeleteFile(const std::string& path) {
  // Read-only and locked files are refused, and a removed file gives its charged bytes back to the
  // space.
  if (!FileExists(path) || IsReadOnly(path) || Locked(path)) return false;
  const fs::path host = HostPath(path);
  std::error_code ec;
  if (!fs::remove(host, ec)) return false;
  // Entries exist only for files created after a disk space was set, so diskSpace_ is set whenever
  // one is found.
  if (auto charged = charged_.find(host); charged != charged_.end()) {
    *diskSpace_ += *charged->second;
    charged_.erase(charged);
  }
  return true;
}

DosDateTime HostServices::FileDate(const std::string& path) {
  std::error_code ec;
  auto written = fs::last_write_time(HostPath(path), ec);
  // A folder has a write time but is not a regular file, so it gives kNoFile too.
  if (ec || !FileExists(path)) return kNoFile;
  // The file clock's time is moved to the system clock to get a time_t, then packed into local DOS
  // form, so dates before 1980 give kNoFile.
  auto sys = std::chrono::file_clock::to_sys(written);
  return DosDateFromTime(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
}

bool HostServices::SetFileDate(const std::string& path, DosDateTime date) {
  // The packed date is read as local time, then carried over to the file clock.
  auto sys = std::chrono::system_clock::from_time_t(TimeFromDosDate(date));
  std::error_code ec;
  fs::last_write_time(HostPath(path), std::chrono::file_clock::from_sys(sys), ec);
  return !ec;
}

bool HostServices::IsReadOnly(const std::string& path) { return !WritableByOwner(HostPath(path)); }

uint32_t HostServices::Attributes(const std::string& path) {
  std::error_code ec;
  const fs::path host = HostPath(path);
  // symlink_status looks at the entry itself, so a dangling link still exists and is reported as a
  // reparse point, while the directory and read-only bits follow the link.
  const fs::file_status own = fs::symlink_status(host, ec);
  if (ec || !fs::exists(own)) return kNoAttributes;
  uint32_t attributes = WritableByOwner(host) ? 0 : kAttrReadOnly;
  if (fs::is_symlink(own)) attributes |= kAttrReparsePoint;
  if (fs::is_directory(host, ec)) attributes |= kAttrDirectory;
  return attributes;
}

std::string HostServices::FullPathName(const std::string& path) {
  // Host folders ("/tmp/x/") have no Windows form to normalise.
  if (path.empty()) return {};
  const std::string abs = Absolute(path);
  if (!HasDrive(abs) && !IsNetworkPath(abs)) return abs;
  return ExpandFileName(abs, abs);
}

bool HostServices::FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(HostPath(path), ec);
}

// create_directory returns false without an error when the folder already exists, which is
// reported as already exists; other errors go through WindowsError.
SystemStatus HostServices::CreateFolder(const std::string& path) {
  if (path.empty()) return {kErrorPathNotFound};
  std::error_code ec;
  if (fs::create_directory(HostPath(path), ec)) return {};
  return {ec ? WindowsError(ec.value()) : kErrorAlreadyExists};
}

SystemStatus HostServices::CreateGuardedFolder(const std::string& path) {
  const SystemStatus made = CreateFolder(path);
  // A folder that already exists counts as success and is still recorded in guardedFolders, but an
  // existing file of that name does not.
  if (!made && !(made.ErrorCode == kErrorAlreadyExists && FolderExists(path))) return made;
  guardedFolders.push_back(path);
  return {};
}

std::string HostServices::FileVersion(const std::string& path) {
  // Versions come only from the fileVersions table, so an unknown path gives an empty string.
  const auto found = fileVersions.find(path);
  return found == fileVersions.end() ? std::string() : found->second;
}

bool HostServices::IsLink(const std::string& path) {
  std::error_code ec;
  return fs::is_symlink(HostPath(path), ec);
}

bool HostServices::RemoveFolder(const std::string& path) {
  if (!FolderExists(path)) return false;
  std::error_code ec;
  // fs::remove deletes only an empty folder, so a folder with contents gives false.
  return fs::remove(HostPath(path), ec);
}

std::string HostServices::CurrentFolder() { return current_; }

SystemStatus HostServices::SetCurrentFolder(const std::string& path) {
  if (path.empty()) return {kErrorInvalidName};
  if (FileExists(path)) return {kErrorNotAFolder};
  // A missing folder gives file not found when the folder part of its path exists, and path not
  // found otherwise; "C:\x\new" with "C:\x" present gives file not found.
  if (!FolderExists(path)) return {FolderExists(FolderPart(StripTrailingBackslash(path))) ? kErrorFileNotFound : kErrorPathNotFound};
  current_ = Absolute(path);
  // The separator follows the path's style: a backslash after a drive path, a slash after a host
  // path.
  if (!IsSeparator(current_.back())) current_ += HasDrive(current_) ? '\\' : '/';
  return {};
}

std::vector<FolderItem> HostServices::ListFolder(const std::string& pattern) {
  std::string abs = Absolute(pattern);
  // The pattern is split at its last separator into folder and mask; without a separator, the
  // first two characters are taken as the drive, as in "C:*.txt".
  size_t cut = abs.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? abs.substr(0, 2) : abs.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? abs.substr(2) : abs.substr(cut + 1);
  std::vector<FolderItem> items;
  std::error_code ec;
  for (fs::directory_iterator it(HostPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!MatchesPattern(name, mask)) continue;
    uint32_t attributes = (it->is_directory() ? kAttrDirectory : 0) | (WritableByOwner(it->path()) ? 0 : kAttrReadOnly);
    items.push_back({name, attributes});
  }
  // NTFS lists a folder in name order; the host's order is arbitrary.
  std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return Upper(x) < Upper(y); });
  });
  return items;
}

std::string HostServices::SpecialFolder(int32_t csidl) {
  auto found = specialFolders_.find(csidl);
  return found == specialFolders_.end() ? std::string() : found->second;
}

// The link is recorded, and a file holding only the target text is written where the link would
// be, so later checks find a file there; a failed open writes nothing.
void HostServices::CreateShellLink(const ShellLink& link) {
  shellLinks.push_back(link);
  std::FILE* f = std::fopen(HostPath(link.linkFile).string().c_str(), "wb");
  if (!f) return;
  std::fputs(link.target.c_str(), f);
  std::fclose(f);
}

void HostServices::NotifyShell(ShellEvent event, const std::string& path) { shellNotices.push_back({event, path}); }

void HostServices::Pause(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string HostServices::AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                                            const std::string& installPath) {
  // Gives an empty result when the key cannot be opened. Any older entry of that name, with all
  // its subkeys, is removed before the three values are stored.
  if (!uninstallKeyOpens) return {};
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name;
  if (!registryWritable) throw SetupError("Failed to set data for 'DisplayName'");
  DeleteRegistryKey(key);
  registry[key] = {{"DisplayName", name}, {"UninstallString", uninstallCommand}, {"InstallPath", installPath}};
  return key;
}

bool HostServices::DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details) {
  auto entry = registry.find(keyPath);
  // Fails when the key was not made by AddUninstallEntry or the registry cannot be written;
  // EstimatedSize is stored as decimal text.
  if (entry == registry.end() || !registryWritable) return false;
  auto& values = entry->second;
  values["DisplayIcon"] = details.displayIcon;
  values["Publisher"] = details.publisher;
  if (!details.displayVersion.empty()) values["DisplayVersion"] = details.displayVersion;
  values["EstimatedSize"] = std::to_string(details.estimatedSizeKiB);
  values["NoModify"] = values["NoRepair"] = "1";
  return true;
}

bool HostServices::DeleteRegistryKey(const std::string& keyPath) {
  for (auto it = registry.begin(); it != registry.end();) {
    // A key matches itself and anything below it, ignoring case, but not a sibling that only
    // shares the same prefix: with "...\App", the key "...\App2" is kept and "...\App\x" is
    // removed.
    const bool underKey = SameName(it->first, keyPath) ||
                          (it->first.size() > keyPath.size() && it->first[keyPath.size()] == '\\' &&
                           SameName(it->first.substr(0, keyPath.size()), keyPath));
    it = underKey ? registry.erase(it) : std::next(it);
  }
  return true;
}

void HostServices::InstallFont(const std::string& fileName, const std::string& sourceFolder,
                               const std::string& fontName) {
  // The file is copied only when the Fonts folder lacks it, and without a copy there afterwards
  // the font is not registered; the registry key follows the NT flag.
  const std::string target = SpecialFolder(kCsidlFonts) + "\\" + fileName;
  std::error_code ec;
  if (!FileExists(target)) fs::copy_file(HostPath(sourceFolder + fileName), HostPath(target), ec);
  if (!FileExists(target)) return;
  const std::string key = platform.IsNT ? "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
                                        : "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
  registry[key][fontName] = fileName;
  systemFonts.push_back(target);
}

bool HostServices::RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                              int32_t showMode) {
  // Nothing runs: the request is recorded, and success means only that the program file exists.
  startedPrograms.push_back({program, parameters, folder, showMode});
  return FileExists(program);
}

ProcessStart HostServices::RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                                const std::string& folder, int32_t showMode) {
  // Without a shell window, the call falls back to a direct start recorded without the shell-user
  // flag; otherwise it is recorded with that flag set.
  if (!shellWindowExists) return RunAndWait(program, parameters, folder, showMode) ? ProcessStart::Directly
                                                                                    : ProcessStart::NotStarted;
  startedPrograms.push_back({program, parameters, folder, showMode, true});
  return FileExists(program) ? ProcessStart::AsShellUser : ProcessStart::NotStarted;
}

bool HostServices::ShellOpen(const std::string& document, int32_t showMode) {
  openedDocuments.push_back({document, "", "", showMode});
  return FileExists(document);
}

bool HostServices::BrowseForFolder(const std::string& title, const std::string& root, std::string& folder) {
  // Each call is recorded with the folder passed in. A preset answer replaces the folder and
  // reports OK; without one, the folder is left unchanged and the dialog counts as cancelled.
  browseCalls.push_back({title, root, folder});
  if (!browseAnswer) return false;
  folder = *browseAnswer;
  return true;
}

int64_t HostServices::DriveFreeBytes(char letter) {
  letter = Upper(letter);
  // A value set for the letter wins; otherwise the mapped folder's available space is measured,
  // and an unmapped drive or a failed query gives -1.
  if (auto told = driveFree_.find(letter); told != driveFree_.end()) return told->second;
  auto drive = drives_.find(letter);
  if (drive == drives_.end()) return -1;
  std::error_code ec;
  const fs::space_info space = fs::space(drive->second, ec);
  return ec ? -1 : int64_t(space.available);
}

uint32_t HostServices::DriveType(const std::string& root) {
  // A root without a drive letter, or a letter neither set nor mapped, gives kDriveNoRoot; mapped
  // letters count as fixed drives.
  if (!HasDrive(root)) return kDriveNoRoot;
  const char letter = Upper(root[0]);
  if (auto told = driveTypes_.find(letter); told != driveTypes_.end()) return told->second;
  return drives_.count(letter) ? kDriveFixed : kDriveNoRoot;
}

}  // namespace zarno
