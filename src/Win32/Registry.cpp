/*
 * Wraps the registry work that setup needs under HKEY_LOCAL_MACHINE: reading string values,
 * deleting key trees depth first, and creating and filling the uninstall entry. OpenKey closes
 * each key it opened on every return or throw. AddUninstallEntry replaces any entry of the same
 * name and returns its path relative to HKEY_LOCAL_MACHINE, which is the form
 * DescribeUninstallEntry opens to add the display details.
 */
#include "Win32/Registry.h"

#include <vector>

#include "System/Errors.h"
#include "System/Paths.h"
#include "Win32/Platform.h"
#include "Win32/Win32Paths.h"

namespace zarno::win32 {

namespace {

// Closes an open key when it leaves scope.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY* Out() { return &key_; }
  // Converts implicitly, so an OpenKey can be passed wherever an HKEY is expected.
  operator HKEY() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool KeyExists(HKEY parent, const std::string& subkey) {
  OpenKey key;
  // This only tests whether the key opens for reading; a key that exists but cannot be read counts
  // as absent.
  return RegOpenKeyExA(parent, subkey.c_str(), 0, KEY_READ, key.Out()) == ERROR_SUCCESS;
}

}  // namespace

bool ReadRegString(HKEY key, const char* valueName, std::string& text) {
  DWORD type = 0, size = 0;
  // The first query asks only for the type and for the size in bytes, terminator included.
  if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
  // A size under 2 bytes holds at most the terminator, so the text is empty.
  if (size < 2) {
    text.clear();
    return true;
  }
  std::vector<char> data(size);
  if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
    return false;
  // The second answer may be shorter than the first, never longer.
  text.assign(data.data(), size >= 1 ? size - 1 : 0);
  return true;
}

std::string GetCurrentVersionValue(const char* valueName) {
  OpenKey key;
  // Before version 4, or when the key does not open, the result is "C:\\".
  if (MajorVersion() < 4 || RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentVersionKey, 0, KEY_QUERY_VALUE, key.Out()) !=
                                ERROR_SUCCESS)
    return "C:\\";
  std::string text;
  // A value that is missing or not a string gives an empty string, unlike a key that fails to
  // open.
  return ReadRegString(key, valueName, text) ? text : std::string();
}

std::string GetProgramFilesDir() { return WithTrailingBackslash(GetCurrentVersionValue("ProgramFilesDir")); }

// False when the key cannot be opened with full access, so a missing key also gives false.
bool DeleteKeyTree(HKEY parent, const std::string& subkey) {
  {
    OpenKey key;
    if (RegOpenKeyExA(parent, subkey.c_str(), 0, KEY_ALL_ACCESS, key.Out()) != ERROR_SUCCESS) return false;
    // Windows NT deletes only keys without subkeys: empty the key first.
    char name[256];
    DWORD length = sizeof name;
    // Index 0 is asked for each time because each deletion shifts the remaining subkeys down;
    // length is reset because every call overwrites it.
    while (RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
      // One failing subkey stops the whole deletion; the subkeys already removed stay gone.
      if (!DeleteKeyTree(key, name)) return false;
      length = sizeof name;
    }
  }
  // The inner scope has already closed the key's handle before the key itself is deleted.
  return RegDeleteKeyA(parent, subkey.c_str()) == ERROR_SUCCESS;
}

bool DeleteRegistryKey(const std::string& keyPath) {
  // Also succeeds when the tree could not be deleted but the key is not there, as when it never
  // existed.
  return DeleteKeyTree(HKEY_LOCAL_MACHINE, keyPath) || !KeyExists(HKEY_LOCAL_MACHINE, keyPath);
}

namespace {

bool WriteRegDword(HKEY key, const char* valueName, DWORD value) {
  return RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

}  // namespace

bool DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details) {
  OpenKey entry;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_SET_VALUE, entry.Out()) != ERROR_SUCCESS) return false;
  // The && chain stops at the first refused value, and the values after it are not written.
  bool written = WriteRegString(entry, "DisplayIcon", details.displayIcon) &&
                 WriteRegString(entry, "Publisher", details.publisher) &&
                 WriteRegDword(entry, "EstimatedSize", details.estimatedSizeKiB) && WriteRegDword(entry, "NoModify", 1) &&
                 WriteRegDword(entry, "NoRepair", 1);
  // DisplayVersion is written only when it is given, and only if every earlier write succeeded.
  if (!details.displayVersion.empty()) written = written && WriteRegString(entry, "DisplayVersion", details.displayVersion);
  return written;
}

bool WriteRegString(HKEY key, const std::string& valueName, const std::string& text) {
  // The size counts the terminating null; for example, "abc" is stored as 4 bytes.
  return RegSetValueExA(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        DWORD(text.size() + 1)) == ERROR_SUCCESS;
}

std::string AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                              const std::string& installPath) {
  OpenKey uninstall;
  // Without full access to the uninstall key, the result is empty, meaning no entry was made.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_ALL_ACCESS, uninstall.Out()) != ERROR_SUCCESS) return {};
  // An existing entry of the same name is removed first, so none of its old values survive.
  if (KeyExists(uninstall, name) && !DeleteKeyTree(uninstall, name)) return {};
  const std::string keyPath = std::string(kUninstallKey) + "\\" + name;
  {
    // The created key is closed at once and reopened below; a failed create throws instead of
    // returning empty.
    OpenKey created;
    if (RegCreateKeyExA(uninstall, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        created.Out(), nullptr) != ERROR_SUCCESS)
      throw SetupError("Failed to create key " + keyPath);
  }
  OpenKey entry;
  // If reopening fails, the path is still returned, but no values are written.
  if (RegOpenKeyExA(uninstall, name.c_str(), 0, KEY_ALL_ACCESS, entry.Out()) != ERROR_SUCCESS) return keyPath;
  // Each pair refers to the caller's string rather than holding a copy.
  const std::pair<const char*, const std::string&> values[] = {
      {"DisplayName", name}, {"UninstallString", uninstallCommand}, {"InstallPath", installPath}};
  for (const auto& [valueName, text] : values)
    if (!WriteRegString(entry, valueName, text)) throw SetupError(std::string("Failed to set data for '") + valueName + "'");
  return keyPath;
}

}  // namespace zarno::win32
