/*
 * Tests CreateShortcut against host services whose drive C: is a temporary folder. Each test
 * checks three things: what is recorded in InstalledFiles, the link file on disk, and the shell
 * links and notices the services logged.
 */
#include "InstallMain/Shortcuts.h"

#include <gtest/gtest.h>

#include "InstallMain/InstalledFiles.h"
#include "System/HostServices.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

using Lines = std::vector<std::string>;

class ShortcutsTest : public ::testing::Test {
 protected:
  ShortcutsTest() {
    std::filesystem::create_directories(temp / "c" / "Menu");
    services.MapDrive('C', temp / "c");
    services.SetCurrentFolder("C:\\");
  }
  // The name carries no ".lnk"; the tests expect CreateShortcut to add it.
  ShellLink Link(const std::string& name) const { return {name, "Zarno", "C:\\Z\\Zarno3.exe", "", "C:\\Z\\", "", 0}; }

  test::TempFolder temp;
  HostServices services;
  InstalledFiles record;  // unsorted, so that the order of recording shows
};

// With the folder already present, only the link path is recorded. Two notices follow: Create for
// the link, then UpdateFolder for its folder.
TEST_F(ShortcutsTest, ExistingFolderRecordsOnlyTheLink) {
  CreateShortcut(services, Link("C:\\Menu\\ZARNO 3"), &record);
  EXPECT_EQ(record.Lines(), (Lines{"C:\\Menu\\ZARNO 3.lnk"}));
  EXPECT_TRUE(std::filesystem::exists(temp / "c" / "Menu" / "ZARNO 3.lnk"));
  ASSERT_EQ(services.shellLinks.size(), 1u);
  EXPECT_EQ(services.shellLinks[0].target, "C:\\Z\\Zarno3.exe");
  ASSERT_EQ(services.shellNotices.size(), 2u);
  EXPECT_EQ(services.shellNotices[0].event, ShellEvent::Create);
  EXPECT_EQ(services.shellNotices[0].path, "C:\\Menu\\ZARNO 3.lnk");
  EXPECT_EQ(services.shellNotices[1].event, ShellEvent::UpdateFolder);
  EXPECT_EQ(services.shellNotices[1].path, "C:\\Menu");
}

// The new folder is recorded after the link and with a trailing backslash. Its MakeFolder notice
// comes first, before the folder-path notice and Create.
TEST_F(ShortcutsTest, NewFolderIsCreatedAndRecordedAfterTheLink) {
  CreateShortcut(services, Link("C:\\Menu\\Zarno 3\\ZARNO 3"), &record);
  EXPECT_EQ(record.Lines(), (Lines{"C:\\Menu\\Zarno 3\\ZARNO 3.lnk", "C:\\Menu\\Zarno 3\\"}));
  EXPECT_TRUE(std::filesystem::exists(temp / "c" / "Menu" / "Zarno 3" / "ZARNO 3.lnk"));
  ASSERT_EQ(services.shellNotices.size(), 4u);
  EXPECT_EQ(services.shellNotices[0].event, ShellEvent::MakeFolder);
  EXPECT_EQ(services.shellNotices[0].path, "C:\\Menu\\Zarno 3\\");
  EXPECT_EQ(services.shellNotices[1].path, "C:\\Menu\\Zarno 3");
  EXPECT_EQ(services.shellNotices[2].event, ShellEvent::Create);
}

// When the parent is missing, nothing is created and no notice is sent, yet the link path is still
// recorded.
TEST_F(ShortcutsTest, FolderWithoutParentMakesNothingButTheLinkIsRecorded) {
  CreateShortcut(services, Link("C:\\Missing\\Zarno 3\\ZARNO 3"), &record);
  EXPECT_EQ(record.Lines(), (Lines{"C:\\Missing\\Zarno 3\\ZARNO 3.lnk"}));
  EXPECT_FALSE(std::filesystem::exists(temp / "c" / "Missing"));
  EXPECT_TRUE(services.shellLinks.empty());
  EXPECT_TRUE(services.shellNotices.empty());
}

}  // namespace
}  // namespace zarno
