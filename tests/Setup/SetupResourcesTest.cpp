// What Setup.exe carries besides its code, read from the built program as
// Windows reads it: the icon, the version resource, the edition pictures and
// the hand cursor.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Setup/EditionTable.h"
#include "Win32/Cursors.h"

namespace {

// ZARNO_SETUP_EXE is a slash-separated path supplied at build time; it is turned into a backslash
// path on drive Z: for the Windows calls below.
std::string SetupExe() {
  std::string path = std::string("Z:") + ZARNO_SETUP_EXE;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

class SetupResourcesTest : public ::testing::Test {
 protected:
  // A module that failed to load stops each test here, and the message names the path that was
  // tried.
  void SetUp() override { ASSERT_NE(module, nullptr) << SetupExe(); }
  void TearDown() override {
    // Only a successfully loaded module is freed.
    if (module) FreeLibrary(module);
  }
  // Loaded as a data file, so resources can be read without running the program's code; this
  // initialiser runs at construction, before SetUp checks the result.
  HMODULE module = LoadLibraryExA(SetupExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
};

TEST_F(SetupResourcesTest, IconPicturesAndCursor) {
  // The icon must load at both the large and the small size.
  for (int size : {32, 16}) {
    HICON icon = HICON(LoadImageA(module, "MAINICON", IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr) << size;
    if (icon) DestroyIcon(icon);
  }
  for (const zarno::Edition& edition : zarno::kEditions) {
    const std::string name(edition.readyPicture);
    // Every edition's readyPicture names a bitmap resource in the program; LR_CREATEDIBSECTION
    // loads it as a DIB section so its size can be read with GetObjectA.
    HBITMAP picture = HBITMAP(LoadImageA(module, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(picture, nullptr) << name;
    BITMAP info{};
    GetObjectA(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 417) << name;  // EditionPicture's designed size
    EXPECT_EQ(info.bmHeight, 161) << name;
    DeleteObject(picture);
  }
  EXPECT_NE(FindResourceA(module, zarno::win32::kHandCursorResource, MAKEINTRESOURCEA(12)), nullptr);  // RT_GROUP_CURSOR
}

TEST_F(SetupResourcesTest, VersionResourceNamesTheProgram) {
  const std::string exe = SetupExe();
  DWORD handle = 0;
  // A size of 0 means the file has no version resource.
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root query "\\" returns the fixed file information; the high word of dwFileVersionMS is
  // the major version.
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &length));
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 3u);
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

  struct Field {
    const char* name;
    const char* value;
  };
  for (const Field& field : {Field{"FileDescription", "Zarno 3 Setup"}, Field{"ProductName", "Zarno 3"},
                             Field{"FileVersion", "3.0.0.0"}, Field{"ProductVersion", "3.0.0.0"},
                             Field{"OriginalFilename", "Setup.exe"}}) {
    char* text = nullptr;
    // Each string is looked up in the string table under this fixed language-and-code-page key.
    const std::string query = std::string("\\StringFileInfo\\040C04E4\\") + field.name;
    ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<LPVOID*>(&text), &length)) << field.name;
    EXPECT_STREQ(text, field.value);
  }
  char* copyright = nullptr;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040C04E4\\LegalCopyright",
                             reinterpret_cast<LPVOID*>(&copyright), &length));
  // Only the presence of the word is checked, not the whole notice.
  EXPECT_NE(std::string(copyright).find("Copyright"), std::string::npos);
}

}  // namespace
