/*
 * Checks three path helpers against tables of inputs: trimming a final backslash, resolving a path
 * against a current folder, and telling whether an entry name would land outside its destination
 * folder.
 */
#include "InstallMain/Paths.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

TEST(PathsTest, StripTrailingBackslashKeepsRootsAndLoneBackslash) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\", "C:\\"}, {"\\", "\\"}, {"C:\\A\\B\\", "C:\\A\\B"}, {"C:\\A\\B", "C:\\A\\B"}, {"", ""}, {"A\\\\", "A\\"}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(StripTrailingBackslash(path), expected) << path;
}

TEST(PathsTest, ExpandFileNameResolvesAgainstTheCurrentFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"Zarno3", "C:\\CD\\Zarno3"},
      {"..\\Zarno3\\", "C:\\Zarno3\\"},
      {"\\Program Files\\Zarno3", "C:\\Program Files\\Zarno3"},
      {"D:\\", "D:\\"},
      {"D:\\A\\.\\B\\..\\C", "D:\\A\\C"},
      {"D:\\..\\..\\A", "D:\\A"},
      {"D:\\A\\\\B", "D:\\A\\B"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ExpandFileName("C:\\CD\\", path), expected) << path;
}

TEST(PathsTest, EntryNamesLeavingTheDestinationAreRecognised) {
  // Parent steps, rooted or drive-relative names, a forward slash, a stream colon and the empty
  // name all count as leaving.
  for (const char* name : {"..\\EVIL.TXT", "\\EVIL.TXT", "/EVIL.TXT", "C:EVIL.TXT", "D:\\EVIL.TXT", "A\\..\\..\\EVIL",
                           "A/../B", "FILE.TXT:STREAM", ""})
    EXPECT_TRUE(LeavesFolder(name)) << name;
  for (const char* name : {"ZARNO3.EXE", "DOC\\README.TXT", "A..B.TXT", "...", ".\\X"})
    EXPECT_FALSE(LeavesFolder(name)) << name;
}

}  // namespace
}  // namespace zarno
