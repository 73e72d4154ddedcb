/*
 * Tests InstallFont on the real system: copying the font into the Fonts folder and writing its
 * registry value under the NT or the Windows 9x key, chosen by the last argument. It also covers a
 * second install that finds the file already in place, a missing source that returns empty with
 * nothing written, and FontWarningText's two-language message. The fixture's TestFont supplies the
 * file name, source folder, font name and target path.
 */
#include <gtest/gtest.h>

#include "Win32Fixtures.h"
#include "Win32/Fonts.h"
#include "Win32/Win32Paths.h"

namespace zarno::win32 {

using test::RegistryText;

class FontInstall : public ::testing::Test {
 protected:
  // Any attributes at all count, so a folder of that name would pass too.
  static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  test::TestFont font;
};

// That the font joins the running system shows in the window tests, by the broadcast.
TEST_F(FontInstall, CopiedAndRegisteredThenNotCopiedAgain) {
  // Names ZARNO_TEST_FONT, the source file every test here relies on.
  ASSERT_TRUE(Exists(font.sourceFolder + font.fileName)) << "the test font " << ZARNO_TEST_FONT;
  EXPECT_EQ(InstallFont(font.fileName, font.sourceFolder, font.fontName, true), "");
  EXPECT_TRUE(Exists(font.target));
  // The value holds the file name without its folder.
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFontsKeyNT, font.fontName), font.fileName) << "the bare file name";

  // The second time the font is taken from the Fonts folder: no source needed.
  DeleteFileA((font.sourceFolder + font.fileName).c_str());
  // With the source gone and the value removed, the second call can only succeed by registering
  // the copy already in the Fonts folder.
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKeyNT, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteValueA(key, font.fontName.c_str());
  RegCloseKey(key);
  EXPECT_EQ(InstallFont(font.fileName, font.sourceFolder, font.fontName, true), "");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFontsKeyNT, font.fontName), font.fileName);
}

TEST_F(FontInstall, OutsideNTUnderTheWindowsKey) {
  EXPECT_EQ(InstallFont(font.fileName, font.sourceFolder, font.fontName, false), "");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFontsKey9x, font.fontName), font.fileName);
  // "<missing>" is the text RegistryText gives for an absent value.
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFontsKeyNT, font.fontName), "<missing>");
}

TEST_F(FontInstall, MissingSourceStopsSilently) {
  DeleteFileA((font.sourceFolder + font.fileName).c_str());
  // An empty result even though nothing was installed: the missing source is not reported.
  EXPECT_EQ(InstallFont(font.fileName, font.sourceFolder, font.fontName, true), "");
  EXPECT_FALSE(Exists(font.target));
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFontsKeyNT, font.fontName), "<missing>");
}

TEST(FontWarning, EnglishAndFrenchWithThePlaceholdersInOrder) {
  // The accented French letters are single-byte escapes, so the expected text is in a single-byte
  // code page rather than UTF-8.
  EXPECT_EQ(FontWarningText("Zarno Sans (TrueType)", "ZSANS.TTF", "E:\\Fonts\\"),
            "Error installing font Zarno Sans (TrueType).\r\n"
            "Right click on the ZSANS.TTF file in the explorer and select \"Install\".\r\n\r\n"
            "Erreur \xE0 l'installation de la police Zarno Sans (TrueType).\r\n"
            "Faites un clic droit sur le fichier ZSANS.TTF dans le r\xE9pertoire E:\\Fonts\\, puis choisissez "
            "\"Installer\".");
}

}  // namespace zarno::win32
