#pragma once
// Values under HKEY_LOCAL_MACHINE: the Windows folders and the Add/Remove
// Programs entry.
#include <windows.h>

#include <string>

#include "System/UninstallDetails.h"

namespace zarno::win32 {

inline constexpr char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// A REG_SZ or REG_EXPAND_SZ value of an open key, unexpanded; false for a
// missing value or one of another type.
bool ReadRegString(HKEY key, const char* valueName, std::string& text);
// A string value of HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion;
// "C:\" when the key cannot be read (or on a Windows before version 4),
// empty when the value is missing.
std::string GetCurrentVersionValue(const char* valueName);
// "ProgramFilesDir" with one trailing backslash.
std::string GetProgramFilesDir();

// Replaces the Add/Remove Programs entry `name` (and its subkeys) with the
// three values; returns its key path, empty when the Uninstall key cannot be
// opened with full access or the old entry not deleted. Raises SetupError
// "Failed to create key %s" / "Failed to set data for '%s'".
std::string AddUninstallEntry(const std::string& name, const std::string& uninstallCommand,
                              const std::string& installPath);

// Adds the details and NoModify = NoRepair = 1 (DWORD values) to an entry
// that AddUninstallEntry made; false when one of them cannot be written.
bool DescribeUninstallEntry(const std::string& keyPath, const UninstallDetails& details);

// Deletes a subkey with everything below it; true when it is gone.
bool DeleteKeyTree(HKEY parent, const std::string& subkey);
// Deletes a key of HKEY_LOCAL_MACHINE with its subkeys; true when it is gone,
// also when there was none.
bool DeleteRegistryKey(const std::string& keyPath);
// Writes a string value; false when the system refuses.
bool WriteRegString(HKEY key, const std::string& valueName, const std::string& text);

}  // namespace zarno::win32
