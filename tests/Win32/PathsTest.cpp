#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"
#include "Win32/ShellFolders.h"
#include "Win32/Win32Paths.h"

namespace zarno::win32 {

TEST(StripTrailingBackslash, Cases) {
  const struct {
    const char* path;
    const char* stripped;
  } cases[] = {
      {"C:\\A\\B\\", "C:\\A\\B"}, {"C:\\", "C:\\"},         {"\\", "\\"},       {"", ""},
      {"C:\\A\\B", "C:\\A\\B"},   {"A\\\\", "A\\"},         {"x\\", "x"},       {"C:", "C:"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripTrailingBackslash(c.path), c.stripped) << c.path;
}

TEST(FolderExists, WithAndWithoutBackslash) {
  test::TempFolder temp;
  const std::string folder = temp.Path().string();
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(FolderExists(folder + "\\"));
  EXPECT_TRUE(FolderExists("C:\\"));
  EXPECT_FALSE(FolderExists(folder + "\\missing\\"));
  EXPECT_FALSE(FolderExists(""));
  std::ofstream(folder + "\\file.txt") << "x";
  EXPECT_FALSE(FolderExists(folder + "\\file.txt"));
  EXPECT_FALSE(FolderExists(folder + "\\file.txt\\"));
}

TEST(SystemFolders, TempFolderExistsWithBackslash) {
  const std::string temp = GetTempDir();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_TRUE(FolderExists(temp));
}

TEST(SystemFolders, SpecialFoldersExistWithoutBackslash) {
  for (int32_t csidl : {kCsidlPrograms, kCsidlDesktop, kCsidlFonts, kCsidlCommonPrograms, kCsidlCommonDesktop}) {
    const std::string folder = GetSpecialFolder(csidl);
    ASSERT_FALSE(folder.empty()) << csidl;
    EXPECT_NE(folder.back(), '\\') << folder;
    EXPECT_TRUE(FolderExists(folder)) << folder;
  }
  EXPECT_EQ(Win32Services().SpecialFolder(kCsidlFonts), GetSpecialFolder(kCsidlFonts));
}

// "My Computer" is no file-system folder; the last number is unknown.
TEST(SystemFolders, SpecialFolderWithoutPathIsEmpty) {
  constexpr int32_t kCsidlDrives = 17, kUnknown = 0x7E;
  for (int32_t csidl : {kCsidlDrives, kUnknown}) EXPECT_EQ(GetSpecialFolder(csidl), "") << csidl;
}

TEST(SystemFolders, ProgramPathIsThisProgram) {
  const std::string path = Win32Services().ProgramPath();
  EXPECT_TRUE(Win32Services().FileExists(path)) << path;
  EXPECT_NE(path.find("win32_tests.exe"), std::string::npos) << path;
}

}  // namespace zarno::win32
