/*
 * Checks the state a finished installation leaves on the machine, and clears it again.
 * FilesToInstall re-reads the CD's additional packages to derive the expected names, contents and
 * dates, unpacking packed entries. ExpectInstalled compares these with the destination files,
 * preferences, shortcuts, registry keys, guarded uninstaller copy, font and uninstall log.
 * RemoveInstallation deletes the same pieces so a later run starts afresh. The small Win32 helpers
 * return empty values or marker strings on failure, so mismatches show up as failed expectations
 * rather than errors.
 */
#include "Win32/Win32Services.h"

#include "InstalledResult.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>

#include "InstallMain/InstalledFiles.h"
#include "InstallMain/UninstallLog.h"
#include "InstallPak/IniFile.h"
#include "InstallPak/Lzo.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/Pak.h"
#include "Win32/Registry.h"
#include "Win32/ShellFolders.h"

namespace zarno::e2e {
namespace {

constexpr char kFontFile[] = "DEJAVU.TTF";
constexpr char kFontName[] = "DejaVu Sans";
constexpr char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr char kPreferencesFile[] = "RIZIVIDA.INI";

// Text before the first dot, so "NAME.DC3" gives "NAME"; a name without a dot is returned whole.
std::string BaseName(const std::string& name) { return name.substr(0, name.find('.')); }

bool EndsWith(const std::string& text, const char* tail) { return text.ends_with(tail); }

// Where the run keeps the uninstaller that Add/Remove Programs starts.
std::string GuardedFolder() { return win32::GetProgramFilesDir() + "ZARNO 3 unInstall\\"; }

// An entry's file content: raw entries as stored, the others unpacked.
std::string EntryContent(TPak& pak, int32_t index) {
  const auto stored = pak.ExtractStream(index);
  const uint8_t* bytes = stored->Memory();
  const size_t size = size_t(pak.Entry(index).StoredSize);
  if (IsStoredRaw(pak.Entry(index).Name)) return std::string(reinterpret_cast<const char*>(bytes), size);
  // A packed entry starts with its unpacked length as four little-endian bytes: 10 27 00 00 gives
  // 10000. Shorter entries and failed unpacking give empty content, which then fails to match the
  // installed file.
  if (size < 4) return {};
  const uint32_t length = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                          uint32_t(bytes[3]) << 24;
  std::string content(length, '\0');
  if (!Lzo1xDecompress(bytes + 4, size - 4, reinterpret_cast<uint8_t*>(content.data()), length)) return {};
  return content;
}

std::vector<std::string> AdditionalPackages(const std::string& cd) {
  std::vector<std::string> paths;
  WIN32_FIND_DATAA found;
  // setup.pak is skipped case-insensitively; a CD without packages gives an empty list.
  HANDLE search = FindFirstFileA((cd + "*.pak").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return paths;
  do {
    if (lstrcmpiA(found.cFileName, "setup.pak") != 0) paths.push_back(cd + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return paths;
}

}  // namespace

bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

std::vector<ExpectedFile> FilesToInstall(const ChosenInstall& install) {
  win32::Win32Services services;
  std::vector<ExpectedFile> files;
  for (const std::string& path : AdditionalPackages(install.cd)) {
    TPak pak(services, path);
    for (int32_t k = 1; k <= pak.Count; ++k) {
      const std::string& name = pak.Entry(k).Name;
      // A program package contributes every entry. Any other package contributes only collection
      // files, meaning .DC3 entries or every entry of a full-text-only package, and only when
      // their base name is not left out.
      const bool collectionFile = EndsWith(name, ".DC3") || pak.FullTextOnly;
      if (!pak.HasProgram && (!collectionFile || install.leftOut.contains(BaseName(name)))) continue;
      // UNINSTALL.EXE is installed but is not expected among the log's file lines.
      const bool recorded = name != "UNINSTALL.EXE";
      files.push_back({name, EntryContent(pak, k), pak.Entry(k).FileDate, recorded});
    }
  }
  return files;
}

std::set<std::string> Collections(const std::string& cd) {
  win32::Win32Services services;
  std::set<std::string> names;
  for (const std::string& path : AdditionalPackages(cd)) {
    TPak pak(services, path);
    for (int32_t k = 1; k <= pak.Count; ++k)
      if (EndsWith(pak.Entry(k).Name, ".DC3")) names.insert(BaseName(pak.Entry(k).Name));
  }
  return names;
}

std::string StartMenuFolder() { return win32::GetSpecialFolder(kCsidlPrograms) + "\\Zarno 3"; }

std::string DesktopLink() { return win32::GetSpecialFolder(kCsidlDesktop) + "\\ZARNO 3.lnk"; }

std::string FontsFolder() { return win32::GetSpecialFolder(kCsidlFonts); }

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A folder of that name does not count as an existing file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadText(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  // Shared access lets files still open elsewhere be read. The text is trimmed to the bytes
  // actually read, and a missing file gives an empty string.
  std::string text(size_t(GetFileSize(file, nullptr)), '\0');
  DWORD read = 0;
  ReadFile(file, text.data(), DWORD(text.size()), &read, nullptr);
  CloseHandle(file);
  text.resize(read);
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Succeeds only if every byte was written.
  const bool done = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
  CloseHandle(file);
  return done;
}

int32_t LocalDosDate(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  FILETIME local;
  WORD date = 0, time = 0;
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time))
    return -1;
  // The DOS date goes in the high 16 bits and the time in the low, the form compared with the
  // entry's FileDate. Any failure gives -1.
  return int32_t(uint32_t(date) << 16 | time);
}

std::string RegistryText(const std::string& keyPath, const std::string& valueName) {
  HKEY key = nullptr;
  // Distinct markers for a missing key and a missing value show in a failed comparison which one
  // was absent.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  std::string text;
  const bool read = win32::ReadRegString(key, valueName.c_str(), text);
  RegCloseKey(key);
  return read ? text : "<no value>";
}

bool KeyExists(const std::string& keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::string LinkTarget(const std::string& linkFile) {
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return {};
  // The first call's length includes the terminating null, and the second call fills the buffer.
  std::wstring wide(size_t(MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide.data(), int(wide.size()));
  std::string target;
  // The path is read only after the link file loads, and any failure leaves the target empty.
  // SLGP_RAWPATH returns the path as stored.
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
    char text[MAX_PATH] = {};
    if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) target = text;
  }
  // Once the link object exists, it and any obtained IPersistFile are released on every path.
  if (file) file->Release();
  link->Release();
  return target;
}

std::vector<std::string> UninstallLog(const std::string& dest) {
  win32::Win32Services services;
  return ReadUninstallLog(services, dest);
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::set<std::string> RecordedLines(const ChosenInstall& install, bool menuFolderCreated) {
  std::set<std::string> lines;
  for (const ExpectedFile& file : FilesToInstall(install))
    if (file.recorded) lines.insert(install.dest + file.name);
  const std::string menu = StartMenuFolder();
  for (const char* link : {"\\ZARNO 3.lnk", "\\Désinstaller ZARNO 3.lnk", "\\Internet.lnk"}) lines.insert(menu + link);
  // The menu folder line with its trailing backslash is expected only when the run created the
  // folder, while the "+" line always is.
  if (menuFolderCreated) lines.insert(menu + "\\");
  lines.insert(menu + "+");
  return lines;
}

void ExpectInstalled(const ChosenInstall& install, const std::string& language) {
  const std::string& dest = install.dest;
  const std::vector<ExpectedFile> files = FilesToInstall(install);
  ASSERT_FALSE(files.empty());
  for (const ExpectedFile& file : files) {
    const std::string path = dest + file.name;
    ASSERT_TRUE(FileExists(path)) << path;
    // The preferences file is checked by its keys below instead of by content and date.
    if (file.name == kPreferencesFile) continue;  // rewritten by the preferences step
    EXPECT_EQ(ReadText(path), file.content) << path;
    EXPECT_EQ(LocalDosDate(path), file.date) << path << " carries another date than its entry";
  }
  for (const std::string& name : install.leftOut) {
    EXPECT_FALSE(FileExists(dest + name + ".DC3")) << name << " was not ticked";
    EXPECT_FALSE(FileExists(dest + name + ".FUL")) << name << " was not ticked";
  }

  const IniFile prefs(ReadText(dest + kPreferencesFile));
  EXPECT_EQ(prefs.ReadString("Prefs", "Langue"), language);
  EXPECT_EQ(prefs.ReadString("Prefs", "CD"), install.cd);
  EXPECT_EQ(prefs.ReadString("Prefs", "Police"), "DejaVu Sans") << "the delivered keys stay";

  const std::string menu = StartMenuFolder();
  EXPECT_TRUE(SameText(LinkTarget(menu + "\\ZARNO 3.lnk"), dest + "Zarno3.exe"));
  EXPECT_TRUE(SameText(LinkTarget(menu + "\\Désinstaller ZARNO 3.lnk"), dest + "unInstall.exe"));
  EXPECT_TRUE(SameText(LinkTarget(menu + "\\Internet.lnk"), dest + "update.exe"));
  EXPECT_FALSE(FileExists(DesktopLink())) << "desktop box not ticked";

  EXPECT_EQ(RegistryText(kUninstallKeyPath, "DisplayName"), kProductTitle);
  // Add/Remove Programs starts the guarded copy, told where the installation lies.
  const std::string guarded = GuardedFolder();
  EXPECT_EQ(RegistryText(kUninstallKeyPath, "UninstallString"),
            "\"" + guarded + "unInstall.exe\" /FOLDER \"" + dest.substr(0, dest.size() - 1) + "\"");
  EXPECT_EQ(ReadText(guarded + "unInstall.exe"), ReadText(dest + "unInstall.exe"));
  // The guarded copy must carry the same log as the installation.
  EXPECT_EQ(UninstallLog(guarded), UninstallLog(dest));
  EXPECT_EQ(RegistryText(kUninstallKeyPath, "DisplayVersion"), "3.0.0.0");
  EXPECT_EQ(RegistryText(kUninstallKeyPath, "Publisher"), "Éditions Lunaret");

  const auto font = std::find_if(files.begin(), files.end(), [](const ExpectedFile& f) { return f.name == kFontFile; });
  ASSERT_NE(font, files.end());
  EXPECT_EQ(ReadText(FontsFolder() + "\\" + kFontFile), font->content);
  EXPECT_EQ(RegistryText(kFontsKey, kFontName), kFontFile);

  const std::string indexed = ReadText(dest + "indexed.txt");
  // indexed.txt must contain "/I", the switch the main program is expected to have been given.
  EXPECT_NE(indexed.find("/I"), std::string::npos) << "the main program ran with /I: " << indexed;

  const std::vector<std::string> log = UninstallLog(dest);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[3], kUninstallKeyPath);
  for (size_t i = 5; i < log.size(); ++i)
    EXPECT_LT(win32::Win32Services().CompareText(log[i - 1], log[i]), 0)
        << "log lines sorted without duplicates: " << log[i];
}

void RemoveInstallation(const std::string& dest) {
  // Only files directly in each folder are deleted, so a folder that still holds subfolders stays.
  // Every failure is ignored, so clearing a partly installed machine also works.
  for (const std::string& name : FilesIn(dest)) DeleteFileA((dest + name).c_str());
  RemoveDirectoryA(dest.c_str());
  const std::string menu = StartMenuFolder();
  for (const std::string& name : FilesIn(menu + "\\")) DeleteFileA((menu + "\\" + name).c_str());
  RemoveDirectoryA(menu.c_str());
  DeleteFileA(DesktopLink().c_str());
  // Removes the whole uninstall key with its subkeys.
  win32::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
  for (const std::string& name : FilesIn(GuardedFolder())) DeleteFileA((GuardedFolder() + name).c_str());
  RemoveDirectoryA(GuardedFolder().c_str());
  DeleteFileA((FontsFolder() + "\\" + kFontFile).c_str());
  HKEY fonts = nullptr;
  // The font's registry value is deleted only if the Fonts key opens for writing.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_SET_VALUE, &fonts) == ERROR_SUCCESS) {
    RegDeleteValueA(fonts, kFontName);
    RegCloseKey(fonts);
  }
}

}  // namespace zarno::e2e
