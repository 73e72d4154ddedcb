/*
 * Tests saving shell links with CreateShellLink and the shortcut step CreateShortcut, reading each
 * result back through the shell's link object with test::ReadLink. The Shortcuts fixture makes a
 * fresh temp folder holding a placeholder Zarno3.exe as the target. Link fills every field of a
 * ShellLink, so that each test clears only what it checks. CreateShortcut records in an
 * InstalledFiles list what it made, the link before any folder it created.
 */
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "InstallMain/InstalledFiles.h"
#include "InstallMain/Shortcuts.h"
#include "Win32Fixtures.h"
#include "System/Errors.h"
#include "support/TempFolder.h"
#include "Win32/ShellLinks.h"

namespace zarno::win32 {

class Shortcuts : public ::testing::Test {
 protected:
  Shortcuts() {
    target = folder + "Zarno3.exe";
    // Puts a file at the target path, with placeholder content.
    std::ofstream(target) << "program";
  }

  ShellLink Link(const std::string& linkName) const {
    ShellLink link;
    link.linkFile = linkName;
    link.description = "Désinstaller Zarno 3";
    link.target = target;
    link.arguments = "/I";
    // The Work folder is never created; the link only stores its path.
    link.workingFolder = folder + "Work";
    link.iconFile = target;
    link.iconIndex = 2;
    return link;
  }

  test::TempFolder temp;
  // Initialised from temp, which works only because temp is declared above it.
  const std::string folder = temp.Path().string() + "\\";
  std::string target;
  Win32Services services;
};

TEST_F(Shortcuts, SavedLinkReadsBack) {
  ShellLink link = Link("");
  // CreateShellLink takes linkFile as the complete file name, .lnk included.
  link.linkFile = folder + "Zarno.lnk";
  CreateShellLink(link);
  const test::SavedLink saved = test::ReadLink(link.linkFile);
  EXPECT_EQ(saved.target, target);
  EXPECT_EQ(saved.arguments, "/I");
  EXPECT_EQ(saved.workingFolder, folder + "Work");
  EXPECT_EQ(saved.description, "Désinstaller Zarno 3");
  EXPECT_EQ(saved.iconFile, target);
  EXPECT_EQ(saved.iconIndex, 2);

  // Saved again over the old file, without working folder and icon.
  link.arguments.clear();
  link.workingFolder.clear();
  link.iconFile.clear();
  // Saving over an existing link must drop the cleared fields, not keep the old ones.
  CreateShellLink(link);
  const test::SavedLink again = test::ReadLink(link.linkFile);
  EXPECT_EQ(again.target, target);
  EXPECT_EQ(again.arguments, "");
  EXPECT_EQ(again.workingFolder, "");
  EXPECT_EQ(again.iconFile, "");
}

TEST_F(Shortcuts, IntoNewFolderRecordsLinkThenFolder) {
  InstalledFiles record;
  // The name has no extension: CreateShortcut adds ".lnk", creates "Zarno 3" and records it after
  // the link with a trailing backslash.
  CreateShortcut(services, Link(folder + "Zarno 3\\Zarno"), &record);
  const std::string linkFile = folder + "Zarno 3\\Zarno.lnk";
  EXPECT_EQ(record.Lines(), (std::vector<std::string>{linkFile, folder + "Zarno 3\\"}));
  EXPECT_EQ(test::ReadLink(linkFile).target, target);
  EXPECT_EQ(test::ReadLink(linkFile).description, "Désinstaller Zarno 3");

  InstalledFiles second;
  CreateShortcut(services, Link(folder + "Zarno 3\\Manual"), &second);
  EXPECT_EQ(second.Lines(), (std::vector<std::string>{folder + "Zarno 3\\Manual.lnk"})) << "the folder exists now";
}

TEST_F(Shortcuts, FolderWithMissingParentCreatesNothing) {
  InstalledFiles record;
  // The parent "Missing" is absent, so no folder is made, yet the link's path is still recorded.
  CreateShortcut(services, Link(folder + "Missing\\Zarno 3\\Zarno"), &record);
  EXPECT_EQ(record.Lines(), (std::vector<std::string>{folder + "Missing\\Zarno 3\\Zarno.lnk"}));
  EXPECT_FALSE(services.FolderExists(folder + "Missing"));
}

TEST(ShellLinkObject, UnavailableWithoutComRaises) {
  // A thread of its own has no COM, so the link object cannot be created.
  std::string error;
  std::thread([&] {
    ShellLink link;
    link.linkFile = "C:\\nowhere.lnk";
    try {
      CreateShellLink(link);
    } catch (const SetupError& e) {
      error = e.what();
    }
  }).join();
  // rfind from position 0 tests that the message begins with the quoted link name; the text after
  // it is not fixed.
  EXPECT_EQ(error.rfind("Cannot create shortcut \"C:\\nowhere.lnk\". ", 0), 0u) << error;
}

}  // namespace zarno::win32
