/*
 * Tests the registry helpers against the live registry: string reading by value type, the
 * CurrentVersion lookups, and the uninstall entry that Add/Remove Programs reads. Each
 * UninstallEntry test works under a fresh, uniquely named key below kUninstallKey in
 * HKEY_LOCAL_MACHINE. The fixture's destructor deletes that key with its subkeys, so a failed
 * assertion leaves nothing behind. Results are checked through RegistryText, ValueType and
 * RegistryNumber, which open the key themselves instead of going through the code under test.
 */
#include <gtest/gtest.h>

#include "System/Errors.h"
#include "System/Paths.h"
#include "Win32Fixtures.h"
#include "Win32/Registry.h"
#include "Win32/Win32Paths.h"

namespace zarno::win32 {

using test::RegistryText;

TEST(ReadRegString, TypesAndSizes) {
  test::ScratchKey scratch;
  const HKEY key = scratch.Key();
  ASSERT_NE(key, nullptr);
  const char expand[] = "%SystemRoot%\\x";
  // sizeof expand counts the terminating NUL, so the stored data ends in one as a string value
  // normally does.
  RegSetValueExA(key, "Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
  // Zero bytes of data: a string value with no terminator at all, which the reader must still give
  // back as an empty string.
  RegSetValueExA(key, "Empty", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 0);
  const DWORD number = 7;
  RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  ASSERT_TRUE(WriteRegString(key, "Plain", "Désinstaller"));

  // Seeded so that the failing reads below can show they leave the output untouched.
  std::string text = "unchanged";
  EXPECT_TRUE(ReadRegString(key, "Plain", text));
  EXPECT_EQ(text, "Désinstaller");
  EXPECT_TRUE(ReadRegString(key, "Expand", text));
  EXPECT_EQ(text, expand) << "read as stored, not expanded";
  EXPECT_TRUE(ReadRegString(key, "Empty", text));
  EXPECT_EQ(text, "");
  text = "unchanged";
  // A REG_DWORD is not a string, so the read fails; text keeps "unchanged" here and after the
  // missing value.
  EXPECT_FALSE(ReadRegString(key, "Number", text));
  EXPECT_FALSE(ReadRegString(key, "Missing", text));
  EXPECT_EQ(text, "unchanged");
}

TEST(CurrentVersion, ProgramFilesDirExistsWithOneBackslash) {
  const std::string folder = GetProgramFilesDir();
  // More than three characters rules out a bare drive root such as "C:\".
  ASSERT_GT(folder.size(), 3u);
  EXPECT_EQ(folder.back(), '\\');
  // Exactly one trailing backslash, not doubled when the stored value already ends in one.
  EXPECT_NE(folder[folder.size() - 2], '\\');
  EXPECT_TRUE(FolderExists(folder)) << folder;
  // GetProgramFilesDir is the raw CurrentVersion value with a backslash added only where it lacks
  // one.
  EXPECT_EQ(folder, WithTrailingBackslash(GetCurrentVersionValue("ProgramFilesDir")));
}

TEST(CurrentVersion, MissingValueIsEmpty) { EXPECT_EQ(GetCurrentVersionValue("Zarno No Such Value"), ""); }

// The type the registry stores for a value; 0 when it is missing.
DWORD ValueType(HKEY root, const std::string& keyPath, const char* valueName) {
  HKEY key;
  // A key that cannot be opened also counts as missing and gives 0.
  if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD type = 0;
  // Null data and size pointers ask only for the type.
  if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) type = 0;
  RegCloseKey(key);
  return type;
}

class UninstallEntry : public ::testing::Test {
 protected:
  // Runs even when an assertion ended the test early, so no test entry stays in Add/Remove
  // Programs.
  ~UninstallEntry() override { DeleteKeyTree(HKEY_LOCAL_MACHINE, keyPath); }

  // The random suffix keeps an entry left by a crashed run from meeting the one of the next run.
  const std::string name = test::UniqueName("Zarno Test ");
  const std::string keyPath = std::string(kUninstallKey) + "\\" + name;
};

TEST_F(UninstallEntry, AddedThenReplacedWithItsSubkeys) {
  // AddUninstallEntry returns the path it wrote, kUninstallKey followed by "\" and the name.
  EXPECT_EQ(AddUninstallEntry(name, "C:\\Old\\unInstall.exe", "C:\\Old\\"), keyPath);
  // What an earlier installation may have left below its entry.
  HKEY deeper;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (keyPath + "\\Extra\\Deeper").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &deeper, nullptr),
            ERROR_SUCCESS);
  WriteRegString(deeper, "Left", "over");
  RegCloseKey(deeper);
  HKEY entry;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_ALL_ACCESS, &entry), ERROR_SUCCESS);
  WriteRegString(entry, "Stale", "value");
  RegCloseKey(entry);

  // A second add under the same name must replace the whole key: the stale value and the Extra
  // subtree are checked gone below.
  EXPECT_EQ(AddUninstallEntry(name, "C:\\Program Files\\Zarno3\\unInstall.exe", "C:\\Program Files\\Zarno3\\"),
            keyPath);
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "DisplayName"), name);
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "UninstallString"), "C:\\Program Files\\Zarno3\\unInstall.exe");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "InstallPath"), "C:\\Program Files\\Zarno3\\");
  // Add/Remove Programs reads plain strings; an expandable one is another type.
  for (const char* value : {"DisplayName", "UninstallString", "InstallPath"})
    EXPECT_EQ(ValueType(HKEY_LOCAL_MACHINE, keyPath, value), DWORD(REG_SZ)) << value;
  // "<missing>" is what RegistryText answers when the value cannot be read.
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "Stale"), "<missing>");
  EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, keyPath + "\\Extra"));
}

// A DWORD value of the registry; -1 when it is missing or of another type.
int64_t RegistryNumber(const std::string& keyPath, const char* valueName) {
  DWORD value = 0, size = sizeof value, type = 0;
  // RRF_RT_ANY lets any type through so the type test decides; a value larger than four bytes
  // fails the call and also gives -1.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, keyPath.c_str(), valueName, RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return -1;
  // Widened to int64_t so that every DWORD stays non-negative and apart from -1.
  return value;
}

TEST_F(UninstallEntry, DetailsAsAddRemoveProgramsReadsThem) {
  ASSERT_EQ(AddUninstallEntry(name, "u", "p"), keyPath);
  // The details are the icon path (kept with its quotes), publisher, version and estimated size,
  // each checked below as stored.
  EXPECT_TRUE(DescribeUninstallEntry(keyPath, {"\"C:\\Zarno3\\unInstall.exe\"", "Éditions Lunaret", "3.1.0.7", 70123}));
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "DisplayIcon"), "\"C:\\Zarno3\\unInstall.exe\"");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "Publisher"), "Éditions Lunaret");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, keyPath, "DisplayVersion"), "3.1.0.7");
  EXPECT_EQ(RegistryNumber(keyPath, "EstimatedSize"), 70123);
  // NoModify and NoRepair are set to 1 though the details passed in never name them.
  EXPECT_EQ(RegistryNumber(keyPath, "NoModify"), 1);
  EXPECT_EQ(RegistryNumber(keyPath, "NoRepair"), 1);
  // Describing a key that does not exist returns false.
  EXPECT_FALSE(DescribeUninstallEntry(keyPath + " missing", {"i", "p", "", 1}));
}

TEST_F(UninstallEntry, ProductTitleWithAccentsKeptAsBytes) {
  const std::string accented = name + " Épreuve";
  // The accented bytes go through the narrow API unchanged, into both the key name and
  // DisplayName.
  EXPECT_EQ(AddUninstallEntry(accented, "u", "p"), std::string(kUninstallKey) + "\\" + accented);
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + accented, "DisplayName"), accented);
  // Deleted here because the fixture's destructor removes only keyPath.
  DeleteKeyTree(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\" + accented);
}

TEST_F(UninstallEntry, DeletedWithItsSubkeysAndGoneWhenMissing) {
  ASSERT_EQ(AddUninstallEntry(name, "u", "p"), keyPath);
  HKEY deeper;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (keyPath + "\\Extra\\Deeper").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &deeper, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(deeper);
  // DeleteRegistryKey removes the key with its subkeys, yet leaves the uninstall key above it.
  EXPECT_TRUE(DeleteRegistryKey(keyPath));
  EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, keyPath));
  EXPECT_TRUE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  // Deleting again still succeeds.
  EXPECT_TRUE(DeleteRegistryKey(keyPath)) << "a missing key is gone";
}

TEST_F(UninstallEntry, KeyThatCannotBeCreatedRaises) {
  // A name longer than the registry allows for one key.
  const std::string tooLong(300, 'k');
  try {
    AddUninstallEntry(tooLong, "u", "p");
    FAIL() << "no error";
  } catch (const SetupError& error) {
    // The message carries the full path whose creation failed.
    EXPECT_EQ(std::string(error.what()), "Failed to create key " + std::string(kUninstallKey) + "\\" + tooLong);
  }
}

}  // namespace zarno::win32
