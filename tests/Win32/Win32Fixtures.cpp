/*
 * Implements the helpers of Win32Fixtures.h: paths of the test program and of host files under
 * Wine, folder removal with retries, unique names, a scratch registry key, registry and link
 * readers, and a disposable test font. UniqueName feeds both ScratchKey and TestFont, so leftovers
 * from a failed run do not collide with a new one. ReadLink uses COM, so it must run on a thread
 * where COM is available. When the link object cannot be made, it returns a default SavedLink.
 */
#include "Win32Fixtures.h"

#include <shlobj.h>

#include <filesystem>
#include <random>

#include "Win32/Win32Paths.h"
#include "Win32/Fonts.h"
#include "Win32/Registry.h"
#include "Win32/ShellFolders.h"

namespace zarno::test {

namespace {
// The parent of every ScratchKey, under HKEY_LOCAL_MACHINE.
constexpr char kTestsKey[] = "Software\\Zarno Tests";
}

std::string TestProgramFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Built from the returned length n, since the buffer is not cleared beforehand.
  const std::string program(path, n);
  // Keeps everything up to and including the last backslash: "C:\t\run.exe" gives "C:\t\".
  return program.substr(0, program.rfind('\\') + 1);
}

std::string WinePathOfHost(const std::string& hostPath) {
  std::string path = "Z:" + hostPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void RemoveFolderTree(const std::string& path) {
  std::error_code ec;
  // The error_code keeps remove_all and exists from throwing; after the last try the function
  // gives up without a report.
  for (int attempt = 0; attempt < 40; ++attempt) {
    std::filesystem::remove_all(path, ec);
    if (!std::filesystem::exists(path, ec)) return;
    Sleep(50);
  }
}

std::string UniqueName(const std::string& prefix) {
  std::random_device random;
  // Up to six digits with no leading zeros; two runs can still draw the same number.
  return prefix + std::to_string(random() % 1000000);
}

ScratchKey::ScratchKey() : path_(std::string(kTestsKey) + "\\" + UniqueName("run")) {
  // The result is not checked: key_ stays nullptr on failure, which tests catch through Key().
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                  &key_, nullptr);
}

ScratchKey::~ScratchKey() {
  if (key_) RegCloseKey(key_);
  // The delete is attempted even when the key was never created.
  win32::DeleteKeyTree(HKEY_LOCAL_MACHINE, path_);
}

std::string RegistryText(HKEY root, const std::string& keyPath, const std::string& valueName) {
  HKEY key;
  if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  std::string text;
  const bool read = win32::ReadRegString(key, valueName.c_str(), text);
  RegCloseKey(key);
  // A value of another type also yields "<missing>", because ReadRegString refuses it.
  return read ? text : "<missing>";
}

bool KeyExists(HKEY root, const std::string& keyPath) {
  HKEY key;
  if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

SavedLink ReadLink(const std::string& linkFile) {
  SavedLink saved;
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  // Without a link object the default SavedLink comes back, with empty strings and iconIndex -1.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return saved;
  // Passing -1 counts the terminating NUL, so the wide string holds it as well.
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide.data(), int(wide.size()));
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
    char text[MAX_PATH] = {};
    // SLGP_RAWPATH returns the target as stored, without expanding environment strings.
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    saved.target = text;
    // The same buffer serves every getter; each one overwrites the text of the last.
    link->GetArguments(text, MAX_PATH);
    saved.arguments = text;
    link->GetWorkingDirectory(text, MAX_PATH);
    saved.workingFolder = text;
    link->GetDescription(text, MAX_PATH);
    saved.description = text;
    link->GetIconLocation(text, MAX_PATH, &saved.iconIndex);
    saved.iconFile = text;
  }
  // file stays null when QueryInterface fails; link is released on every path that reaches here.
  if (file) file->Release();
  link->Release();
  return saved;
}

TestFont::TestFont() {
  const std::string id = UniqueName("");
  hostFolder_ = win32::GetTempDir() + "ZarnoFontSource" + id;
  CreateDirectoryA(hostFolder_.c_str(), nullptr);
  sourceFolder = hostFolder_ + "\\";
  fileName = "ZTSANS" + id + ".TTF";  // as a package names its entries
  fontName = "Zarno Test Sans " + id + " (TrueType)";
  target = win32::GetSpecialFolder(20) + "\\" + fileName;
  // Copies from the host font path; FALSE lets it overwrite a copy left by an earlier run.
  CopyFileA(WinePathOfHost(ZARNO_TEST_FONT).c_str(), (sourceFolder + fileName).c_str(), FALSE);
}

TestFont::~TestFont() {
  // Repeats until removal fails, so a font added more than once leaves no entry behind.
  while (RemoveFontResourceA(target.c_str())) {
  }
  DeleteFileA(target.c_str());
  DeleteFileA((sourceFolder + fileName).c_str());
  RemoveDirectoryA(hostFolder_.c_str());
  // Both the NT and the 9x font keys are tried, skipping any that cannot be opened.
  for (const char* keyPath : {win32::kFontsKeyNT, win32::kFontsKey9x}) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) continue;
    RegDeleteValueA(key, fontName.c_str());
    RegCloseKey(key);
  }
}

}  // namespace zarno::test
