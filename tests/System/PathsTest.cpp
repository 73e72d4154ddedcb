/*
 * Checks the path text helpers on Windows-style paths. There are three ways of handling a trailing
 * backslash, splitting a path into folder and file parts, changing only the file part's extension
 * and expanding against a current folder. FileNamePart turns any text into one file-name
 * component. Each table row gives an input and the exact expected text.
 */
#include "System/Paths.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PathCases.h"

namespace zarno {
namespace {

struct TextCase {
  const char* path;
  const char* result;
};

TEST(PathText, TrailingBackslashes) {
  // StripTrailingBackslash keeps a root such as "C:\\" or "\\" whole and removes one backslash
  // only, so "A\\\\" keeps one.
  const TextCase stripped[] = {{"C:\\", "C:\\"},        {"\\", "\\"}, {"C:\\A\\B\\", "C:\\A\\B"}, {"C:\\A\\B", "C:\\A\\B"},
                               {"", ""},                {"A\\\\", "A\\"}, {"x\\", "x"},           {"C:", "C:"},
                               {"\\\\srv\\sh\\", "\\\\srv\\sh"}};
  for (const auto& c : stripped) EXPECT_EQ(StripTrailingBackslash(c.path), c.result) << c.path;

  // Unlike stripping, dropping also removes the root's backslash: "C:\\" becomes "C:" and "\\"
  // becomes empty.
  const TextCase dropped[] = {{"C:\\", "C:"}, {"\\", ""}, {"C:\\A\\", "C:\\A"}, {"C:\\A", "C:\\A"}, {"", ""}};
  for (const auto& c : dropped) EXPECT_EQ(WithoutFinalBackslash(c.path), c.result) << c.path;

  // Empty text gets no backslash; a forward slash is not treated as a separator, so "A/" still
  // gains a backslash.
  const TextCase added[] = {{"C:\\A", "C:\\A\\"}, {"C:\\", "C:\\"}, {"C:", "C:\\"}, {"", ""}, {"A/", "A/\\"}};
  for (const auto& c : added) EXPECT_EQ(WithTrailingBackslash(c.path), c.result) << c.path;
}

TEST(PathText, FileAndFolderParts) {
  const struct {
    const char* path;
    const char* folder;
    const char* file;
  } cases[] = {{"C:\\CD\\Setup.exe", "C:\\CD\\", "Setup.exe"},
               {"E:setup.pak", "E:", "setup.pak"},
               {"setup.pak", "", "setup.pak"},
               {"C:\\Program Files\\", "C:\\Program Files\\", ""},
               {"/cd/a.pak", "/cd/", "a.pak"},
               {"\\\\srv\\sh\\a.pak", "\\\\srv\\sh\\", "a.pak"},
               {"", "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(FilePart(c.path), c.file) << c.path;
  }
}

TEST(PathText, ChangesTheExtensionOfTheFilePartOnly) {
  const struct {
    const char* path;
    const char* extension;
    const char* result;
  } cases[] = {{"C:\\CD\\Setup.exe", ".pak", "C:\\CD\\Setup.pak"}, {"C:\\a.b\\Setup", ".pak", "C:\\a.b\\Setup.pak"},
               {"Setup.x.exe", ".dat", "Setup.x.dat"},             {"D:\\Setup.exe", ".lng", "D:\\Setup.lng"},
               {"D:\\cd.v2\\Setup", ".lng", "D:\\cd.v2\\Setup.lng"}, {"D:\\a.b.exe", ".lng", "D:\\a.b.lng"},
               {"E:a.b", ".pak", "E:a.pak"},                        {"E:.\\x", ".dat", "E:.\\x.dat"},
               {"", ".dat", ".dat"}};
  for (const auto& c : cases) EXPECT_EQ(ChangeFileExt(c.path, c.extension), c.result) << c.path;
}

TEST(ExpandFileName, MakesPathsAbsoluteAsWindowsDoes) {
  // The expected full paths and their shared current folder come from a common case table.
  for (const test::FullPathCase& c : test::kFullPathCases)
    EXPECT_EQ(ExpandFileName(test::kCasesCurrentFolder, c.path), c.full) << c.path;
}

// Windows has no absolute form of an empty path.
TEST(ExpandFileName, EmptyPathStaysEmpty) { EXPECT_EQ(ExpandFileName(test::kCasesCurrentFolder, ""), ""); }

TEST(PathText, TranslatedTextBecomesOnePartOfAFileName) {
  // Backslashes, colons, forward slashes and control characters are removed while dots, spaces and
  // accented letters stay, so "..\\..\\..\\windows\\evil" becomes "......windowsevil" with no
  // separator left.
  const std::pair<std::string, std::string> cases[] = {
      {"Désinstaller ZARNO 3", "Désinstaller ZARNO 3"},
      {"..\\..\\..\\windows\\evil", "......windowsevil"},
      {"C:\\evil", "Cevil"},
      {"\\\\host\\share\\x", "hostsharex"},
      {"a/b", "ab"},
      {"line\r\nbreak\ttab\x01", "linebreaktab"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(FileNamePart(text), expected) << text;
}

}  // namespace
}  // namespace zarno
