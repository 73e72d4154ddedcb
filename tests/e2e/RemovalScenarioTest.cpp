// The uninstaller after real installations from the demo CD, started as users
// start it, its boxes answered with their own buttons.
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include "InstallMain/UninstallLog.h"
#include "SetupFixture.h"
#include "Uninstalling.h"
#include "Win32/Registry.h"

namespace zarno::e2e {
namespace {

constexpr char kUsersFile[] = "MES NOTES.TXT";

// The demo's stand-in for the main program notes its indexing run in a file
// beside itself, which no installation records: where a case wants the
// destination to empty, the note goes first, as a user's own file would.
void DropIndexingNote(const std::string& dest) { DeleteFileA((dest + "indexed.txt").c_str()); }

}  // namespace

TEST_F(SetupE2E, RemoveFromAddRemoveProgramsLeavesNothing) {
  const std::string cd = Cd("cd"), dest = Dest("Remove");
  Install(cd, {}, dest, {"CheckIconDesktop"});
  const std::vector<std::string> log = UninstallLog(dest);
  ASSERT_TRUE(Holds(log, DesktopLink()));
  const CommandLine command = RemoveCommand();
  DropIndexingNote(dest);

  const Removal removal = RemoveAnsweringYes(command);
  EXPECT_EQ(removal.closing, kRemovedMessage);
  EXPECT_EQ(removal.exitCode, 0u);
  EXPECT_TRUE(StillPresent(log).empty()) << "still there:" << Listed(StillPresent(log));
  EXPECT_FALSE(PathExists(StartMenuFolder()));
  EXPECT_FALSE(KeyExists(kUninstallKeyPath));
  // The uninstaller's own file and folder, and the destination, go once it has ended.
  const std::string program = ProgramOf(command);
  const std::string programFolder = program.substr(0, program.rfind('\\'));
  const bool gone = WaitUntil(
      [&] { return !PathExists(program) && !PathExists(programFolder) && !PathExists(dest); }, kSelfRemovalTimeoutMs);
  const std::set<std::string> left = FilesIn(dest);
  EXPECT_TRUE(gone) << (PathExists(programFolder) ? programFolder + " stays; " : "")
                    << "left in the destination:" << Listed({left.begin(), left.end()});
}

// The other road: the Start-menu shortcut starts the destination's own
// copy, which removes the copy that Add/Remove Programs starts as well.
TEST_F(SetupE2E, RemovalFromTheStartMenuAfterAnUpdateRemovesBothInstallationsButNotTheUsersFile) {
  const std::string cd = Cd("cd"), dest = Dest("RemoveUpdate");
  Install(cd, {kKant}, dest, {"CheckIconDesktop"});
  const std::vector<std::string> first = UninstallLog(dest);
  Install(cd, {kHugo}, dest);
  const std::vector<std::string> second = UninstallLog(dest);
  ASSERT_TRUE(WriteText(dest + kUsersFile, "mine"));
  const std::string entryProgram = ProgramOf(RemoveCommand());

  const Removal removal = RemoveAnsweringYes(ShortcutCommand(StartMenuFolder() + kUninstallShortcut));
  EXPECT_EQ(removal.closing, kRemovedMessage);
  EXPECT_EQ(removal.exitCode, 0u);
  EXPECT_TRUE(StillPresent(first).empty()) << "of the first installation:" << Listed(StillPresent(first));
  EXPECT_TRUE(StillPresent(second).empty()) << "of the update:" << Listed(StillPresent(second));
  const std::string program = dest + "unInstall.exe";
  EXPECT_TRUE(WaitUntil([&] { return !PathExists(program) && !PathExists(entryProgram); }, kSelfRemovalTimeoutMs))
      << (PathExists(program) ? program : entryProgram) << " stays";
  EXPECT_EQ(ReadText(dest + kUsersFile), "mine");
}

// The installed program still running: its file cannot go, and the log's
// line 3 asks whether to go on. No keeps the folders and the entry; once the
// program has ended, a second removal finishes the work.
TEST_F(SetupE2E, TheProgramStillRunningLeadsToTheLogsQuestion) {
  const std::string cd = Cd("cd"), dest = Dest("RemoveRunning");
  Install(cd, {}, dest);
  const std::vector<std::string> log = UninstallLog(dest);
  // The demo's stand-in shows a message and runs until it is answered.
  SetupProcess running(dest + "ZARNO3.EXE");
  const ShownBox runningBox = WaitForBox(running);
  ASSERT_TRUE(runningBox.handle) << "the program shows nothing:" << running.DescribeWindows();

  {
    SetupProcess uninstall(RemoveCommand());
    ASSERT_TRUE(Press(WaitForBox(uninstall), IDYES)) << "no question:" << uninstall.DescribeWindows();
    const ShownBox stuck = WaitForBox(uninstall);
    ASSERT_TRUE(stuck.handle) << "no question about the file in use";
    EXPECT_EQ(stuck.caption, kRemoveCaption);
    EXPECT_NE(stuck.text.find(dest + "ZARNO3.EXE"), std::string::npos) << stuck.text;
    EXPECT_NE(stuck.text.find(kGoOnQuestion), std::string::npos) << stuck.text;
    ASSERT_TRUE(Press(stuck, IDNO));
    const ShownBox closing = WaitForBox(uninstall);
    ASSERT_TRUE(closing.handle) << "no closing message";
    EXPECT_EQ(closing.text.find(kRemovedMessage), std::string::npos) << "a half-done removal reported as success";
    EXPECT_NE(closing.text.find(dest + "ZARNO3.EXE"), std::string::npos) << closing.text;
    ASSERT_TRUE(Press(closing, IDOK));
    ASSERT_TRUE(uninstall.WaitForExit());
    EXPECT_EQ(uninstall.ExitCode(), 3u);
  }
  EXPECT_TRUE(FileExists(dest + "ZARNO3.EXE"));
  EXPECT_TRUE(PathExists(StartMenuFolder()));
  EXPECT_TRUE(KeyExists(kUninstallKeyPath));

  ASSERT_TRUE(Press(runningBox, IDOK));
  ASSERT_TRUE(running.WaitForExit());
  const Removal removal = RemoveAnsweringYes(RemoveCommand());
  EXPECT_EQ(removal.closing, kRemovedMessage);
  EXPECT_EQ(removal.exitCode, 0u);
  EXPECT_TRUE(StillPresent(log).empty()) << "still there:" << Listed(StillPresent(log));
}

}  // namespace zarno::e2e
