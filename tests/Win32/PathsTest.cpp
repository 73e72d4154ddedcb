/*
 * Checks the Win32 path helpers on the real system. GetFullPathNameA must agree with the shared
 * tables the portable path code is tested with, run from the tables' own current folder.
 * FolderExists, GetTempDir, GetSpecialFolder and Win32Services' program path are checked against
 * real folders. The FullPathName fixture switches the current folder in SetUp and restores it in
 * TearDown, removing that folder only if SetUp made it.
 */
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/PathCases.h"
#include "support/TempFolder.h"
#include "Win32/ShellFolders.h"
#include "Win32/Win32Paths.h"

namespace zarno::win32 {

// The tables the portable path code is checked with, through the system.
class FullPathName : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentDirectory();
    // CreateDirectoryA fails when the folder already exists; the flag then stays false, so
    // TearDown leaves that folder alone.
    createdCurrent_ = CreateDirectoryA(test::kCasesCurrentFolder, nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(test::kCasesCurrentFolder));
  }
  void TearDown() override {
    // The old folder is restored first, because the current folder cannot be removed while it is
    // current.
    SetCurrentDirectoryA(saved_.c_str());
    if (createdCurrent_) RemoveDirectoryA(test::kCasesCurrentFolder);
  }
  static std::string CurrentDirectory() {
    char buffer[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
    // On failure n is 0, and when the buffer is too small n is the size needed, at least MAX_PATH;
    // either way the result is empty.
    return std::string(buffer, n < MAX_PATH ? n : 0);
  }
  static std::string Full(const std::string& path) {
    char buffer[1024];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    // Same rule: a path needing 1024 bytes or more gives n of at least 1024 and an empty result.
    return std::string(buffer, n < sizeof buffer ? n : 0);
  }

 private:
  std::string saved_;
  bool createdCurrent_ = false;
};

TEST_F(FullPathName, AgreesWithThePathTable) {
  for (const test::FullPathCase& c : test::kFullPathCases) EXPECT_EQ(Full(c.path), c.full) << c.path;
  // The empty path must come back empty through the n check above.
  EXPECT_EQ(Full(""), "");
}

TEST_F(FullPathName, AgreesWithTheEntryNameTable) {
  for (const test::EntryNameCase& c : test::kEntryNameCases)
    EXPECT_EQ(Full(std::string(test::kCasesDestination) + c.name), c.full) << c.name;
}

TEST(FolderExists, WithAndWithoutBackslash) {
  test::TempFolder temp;
  const std::string folder = temp.Path().string();
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(FolderExists(folder + "\\"));
  // A drive root keeps its backslash and still counts.
  EXPECT_TRUE(FolderExists("C:\\"));
  EXPECT_FALSE(FolderExists(folder + "\\missing\\"));
  EXPECT_FALSE(FolderExists(""));
  std::ofstream(folder + "\\file.txt") << "x";
  EXPECT_FALSE(FolderExists(folder + "\\file.txt"));
  // A trailing backslash must not turn a file into a folder.
  EXPECT_FALSE(FolderExists(folder + "\\file.txt\\"));
}

TEST(SystemFolders, TempFolderExistsWithBackslash) {
  const std::string temp = GetTempDir();
  ASSERT_FALSE(temp.empty());
  // The temp folder ends with a backslash, unlike the special folders below.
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
  // The services' method must give the same folder as the free function.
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
  // The path must name this test executable.
  EXPECT_NE(path.find("win32_tests.exe"), std::string::npos) << path;
}

}  // namespace zarno::win32
