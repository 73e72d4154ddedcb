#include "Uninstall/Uninstaller.h"

#include <gtest/gtest.h>

#include <deque>

#include "InstallMain/UninstallLog.h"
#include "InstallPak/Lzo.h"
#include "System/HostServices.h"
#include "support/StalledDeletion.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test::Bytes;
using test::WriteHostFile;

const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3";
const std::string kOldKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3 Demo";
const UninstallLogHeader kHeader{"Désinstaller ZARNO 3", "ZARNO 3 a été désinstallé avec succès",
                                 "Souhaitez-vous tout de même continuer?", kKey};
const std::string kProgram = "C:\\Zarno3\\unInstall.exe";

// Answers questions in the order given (Yes when none is left) and keeps what was shown.
class ScriptedDialogs : public UninstallDialogs {
 public:
  bool Ask(const std::string& caption, const std::string& text) override {
    asked.push_back({caption, text});
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(const std::string& caption, const std::string& text) override { told.push_back({caption, text}); }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  std::deque<bool> answers;
  std::vector<MessageBoxShown> asked, told;
  Lines errors;
};

// An installation as the wizard leaves it: files in C:\Zarno3\, shortcuts
// in the Start menu and on the desktop, two Add/Remove Programs keys.
class UninstallerTest : public ::testing::Test {
 protected:
  UninstallerTest() {
    services.MapDrive('C', temp / "c");
    services.SetSpecialFolder(kCsidlPrograms, "C:\\Menu\\Programs");
    services.SetSpecialFolder(kCsidlDesktop, "C:\\Desktop");
    for (const char* file : {"Zarno3/ZARNO3.EXE", "Zarno3/unInstall.exe", "Zarno3/Docs/NOTES.TXT",
                             "Menu/Programs/Zarno 3/ZARNO 3.lnk", "Menu/Programs/Zarno 3/Outils/Internet.lnk",
                             "Desktop/ZARNO 3.lnk", "Windows/win.ini"})
      Create(file);
    services.registry[kKey]["DisplayName"] = "ZARNO 3";
    services.registry[kOldKey]["DisplayName"] = "ZARNO 3 Demo";
  }
  void Create(const std::string& file) {
    fs::create_directories((temp / "c" / file).parent_path());
    WriteHostFile(temp / "c" / file, Bytes("x"));
  }
  bool Exists(const std::string& file) const { return fs::exists(temp / "c" / file); }
  void WriteLog(const Lines& lines) { WriteUninstallLog(services, "C:\\Zarno3\\unInstall.log", kHeader, lines); }
  UninstallOutcome Run() { return Uninstaller(services, dialogs).Run(kProgram); }

  const Lines kRecorded = {"C:\\Desktop\\ZARNO 3.lnk",
                           "C:\\Menu\\Programs\\Zarno 3+",
                           "C:\\Menu\\Programs\\Zarno 3\\Outils\\",
                           "C:\\Menu\\Programs\\Zarno 3\\Outils\\Internet.lnk",
                           "C:\\Menu\\Programs\\Zarno 3\\ZARNO 3.lnk",
                           "C:\\Zarno3\\Docs\\",
                           "C:\\Zarno3\\Docs\\NOTES.TXT",
                           "C:\\Zarno3\\ZARNO3.EXE",
                           kOldKey};

  // While the uninstaller waits on the deletion of a planted file, a user
  // who can write into the installation puts a link to the system's folder
  // in place of folder.
  void LinkWhileStalled(const std::string& folder) {
    Create("Zarno3/A.DAT");
    Create("Windows/win.ini");
    Create("Windows/unInstall.exe");
    Create("Windows/unInstall.log");
    services.StallDeletion("C:\\Zarno3\\A.DAT", [this, folder] {
      const fs::path place = temp / "c" / folder;
      fs::rename(place, place.string() + ".old");
      fs::create_directory_symlink(temp / "c" / "Windows", place);
    });
  }

  test::TempFolder temp;
  test::StalledDeletionServices services;
  ScriptedDialogs dialogs;
};

// Each line is decided again right before it is acted on, not only when the
// log is read: the folders on its way, the installation folder among them,
// may have become links meanwhile.
TEST_F(UninstallerTest, ALinkMadeDuringTheRemovalIsNotFollowed) {
  if (!test::HostMakesFolderLinks(temp.Path())) GTEST_SKIP() << "no links on this host";
  const struct {
    std::string linked, line;
  } cases[] = {{"Zarno3/Docs", "C:\\Zarno3\\Docs\\win.ini"}, {"Zarno3", "C:\\Zarno3\\win.ini"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.linked);
    fs::remove_all(temp / "c");
    UninstallerTest::Create("Zarno3/unInstall.exe");
    fs::create_directories(temp / "c" / "Zarno3" / "Docs");
    LinkWhileStalled(c.linked);
    WriteLog({"C:\\Zarno3\\A.DAT", c.line});
    dialogs = {};
    EXPECT_EQ(Run().exit, UninstallExit::Leftovers);
    EXPECT_TRUE(Exists("Windows/win.ini"));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_NE(dialogs.told[0].text.find(c.line), std::string::npos);
  }
}

TEST_F(UninstallerTest, RemovesEverythingRecordedAfterTheQuestion) {
  WriteLog(kRecorded);
  const UninstallOutcome outcome = Run();
  EXPECT_EQ(outcome.exit, UninstallExit::Removed);
  EXPECT_TRUE(outcome.removeProgram);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].caption, "Désinstaller ZARNO 3");
  EXPECT_EQ(dialogs.asked[0].text, "Désinstaller ZARNO 3 ?");
  ASSERT_EQ(dialogs.told.size(), 1u);
  EXPECT_EQ(dialogs.told[0].text, "ZARNO 3 a été désinstallé avec succès");
  for (const char* gone : {"Zarno3/ZARNO3.EXE", "Zarno3/Docs", "Zarno3/unInstall.log", "Desktop/ZARNO 3.lnk",
                           "Menu/Programs/Zarno 3"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(services.registry.empty());
  ASSERT_EQ(services.shellNotices.size(), 1u);
  EXPECT_EQ(services.shellNotices[0].event, ShellEvent::Delete);
  EXPECT_EQ(services.shellNotices[0].path, "C:\\Menu\\Programs\\Zarno 3");
  // The program's own file goes once it has ended, and the folder with it.
  EXPECT_TRUE(Exists("Zarno3/unInstall.exe"));
  EXPECT_TRUE(RemoveFinishedUninstaller(services, kProgram));
  EXPECT_FALSE(Exists("Zarno3"));
  EXPECT_TRUE(Exists("Windows/win.ini"));
}

TEST_F(UninstallerTest, NoRemovesNothing) {
  WriteLog(kRecorded);
  dialogs.answers = {false};
  EXPECT_EQ(Run().exit, UninstallExit::Refused);
  for (const char* kept : {"Zarno3/ZARNO3.EXE", "Zarno3/unInstall.log", "Desktop/ZARNO 3.lnk",
                           "Menu/Programs/Zarno 3/ZARNO 3.lnk"})
    EXPECT_TRUE(Exists(kept)) << kept;
  EXPECT_EQ(services.registry.size(), 2u);
  EXPECT_TRUE(dialogs.told.empty());
}

// A log file whose text has only the lines given.
std::vector<uint8_t> LogWithText(const std::string& text) {
  std::vector<uint8_t> bytes = {uint8_t(text.size()), 0, 0, 0};
  const std::vector<uint8_t> block = Lzo1xCompress(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

TEST_F(UninstallerTest, MissingEmptyOrDamagedLogIsAnErrorThatRemovesNothing) {
  const std::vector<uint8_t> logs[] = {{}, {5, 0, 0, 0}, {9, 0, 0, 0, 1, 2, 3}, LogWithText(""),
                                       LogWithText("Désinstaller ZARNO 3\r\nC:\\Zarno3\\ZARNO3.EXE\r\n")};
  for (const auto& bytes : logs) {
    WriteHostFile(temp / "c" / "Zarno3" / "unInstall.log", bytes);
    dialogs.errors.clear();
    EXPECT_EQ(Run().exit, UninstallExit::Error) << bytes.size();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("is damaged"), std::string::npos) << dialogs.errors[0];
  }
  fs::remove(temp / "c" / "Zarno3" / "unInstall.log");
  dialogs.errors.clear();
  EXPECT_EQ(Run().exit, UninstallExit::Error);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].rfind("Cannot open file \"C:\\Zarno3\\unInstall.log\". ", 0), 0u);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(Exists("Zarno3/ZARNO3.EXE"));
  EXPECT_EQ(services.registry.size(), 2u);
}

TEST_F(UninstallerTest, LinesOutsideTheInstallationAreSkippedAndReported) {
  Create("Menu/Programs/Startup/evil.lnk");
  services.registry["Software\\Microsoft\\Windows\\CurrentVersion\\Run"]["Evil"] = "x";
  const Lines planted = {"C:\\Windows\\win.ini", "C:\\Zarno3\\..\\Windows\\win.ini",
                         "C:\\Menu\\Programs\\Zarno 3\\..\\Startup\\evil.lnk",
                         "Software\\Microsoft\\Windows\\CurrentVersion\\Run", kKey + "\\..\\..\\Run"};
  Lines log = kRecorded;
  log.insert(log.end(), planted.begin(), planted.end());
  WriteLog(log);
  const UninstallOutcome outcome = Run();
  EXPECT_EQ(outcome.exit, UninstallExit::Leftovers);
  // What the installation owns went all the same, the log with it.
  EXPECT_TRUE(outcome.removeProgram);
  EXPECT_FALSE(Exists("Zarno3/ZARNO3.EXE"));
  EXPECT_FALSE(Exists("Zarno3/unInstall.log"));
  EXPECT_TRUE(Exists("Windows/win.ini"));
  EXPECT_TRUE(Exists("Menu/Programs/Startup/evil.lnk"));
  EXPECT_EQ(services.registry.count("Software\\Microsoft\\Windows\\CurrentVersion\\Run"), 1u);
  ASSERT_EQ(dialogs.told.size(), 1u);
  for (const std::string& line : planted) EXPECT_NE(dialogs.told[0].text.find(line), std::string::npos) << line;
}

TEST_F(UninstallerTest, UndeletableFilesAreListedWithTheLogsQuestion) {
  fs::remove_all(temp / "c" / "Menu" / "Programs" / "Zarno 3" / "Outils");
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "Yes" : "No");
    Create("Zarno3/ZARNO3.EXE");
    Create("Menu/Programs/Zarno 3/ZARNO 3.lnk");
    services.registry[kKey]["DisplayName"] = "ZARNO 3";
    fs::permissions(temp / "c" / "Zarno3" / "ZARNO3.EXE", fs::perms::owner_read);
    WriteLog({"C:\\Menu\\Programs\\Zarno 3+", "C:\\Menu\\Programs\\Zarno 3\\ZARNO 3.lnk", "C:\\Zarno3\\ZARNO3.EXE"});
    dialogs = {};
    dialogs.answers = {true, goOn};
    const UninstallOutcome outcome = Run();
    EXPECT_EQ(outcome.exit, UninstallExit::Leftovers);
    EXPECT_FALSE(outcome.removeProgram);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_NE(dialogs.asked[1].text.find("C:\\Zarno3\\ZARNO3.EXE"), std::string::npos);
    EXPECT_NE(dialogs.asked[1].text.find("\r\n\r\nSouhaitez-vous tout de même continuer?"), std::string::npos);
    // Removed stays removed; Yes goes on to the shortcuts, folders and keys,
    // No stops and keeps the shortcuts that start the removal again.
    EXPECT_EQ(Exists("Menu/Programs/Zarno 3/ZARNO 3.lnk"), !goOn);
    EXPECT_EQ(Exists("Menu/Programs/Zarno 3"), !goOn);
    EXPECT_EQ(services.registry.count(kKey), goOn ? 0u : 1u);
    // The log stays for a later run, and the closing message is no success.
    EXPECT_TRUE(Exists("Zarno3/unInstall.log"));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_NE(dialogs.told[0].text.find("C:\\Zarno3\\ZARNO3.EXE"), std::string::npos);
    fs::permissions(temp / "c" / "Zarno3" / "ZARNO3.EXE", fs::perms::owner_all);
  }
}

TEST_F(UninstallerTest, TheUsersOwnFilesStayWithTheirFolders) {
  Create("Zarno3/MES NOTES.TXT");
  Create("Menu/Programs/Zarno 3/Mon raccourci.lnk");
  WriteLog(kRecorded);
  EXPECT_EQ(Run().exit, UninstallExit::Leftovers);
  EXPECT_TRUE(Exists("Menu/Programs/Zarno 3/Mon raccourci.lnk"));
  EXPECT_TRUE(services.shellNotices.empty());
  EXPECT_NE(dialogs.told[0].text.find("C:\\Menu\\Programs\\Zarno 3\\"), std::string::npos);
  // The log is kept while a recorded folder is left.
  EXPECT_TRUE(Exists("Zarno3/unInstall.log"));
  EXPECT_FALSE(RemoveFinishedUninstaller(services, kProgram));

  fs::remove(temp / "c" / "Menu" / "Programs" / "Zarno 3" / "Mon raccourci.lnk");
  dialogs = {};
  EXPECT_EQ(Run().exit, UninstallExit::Removed);
  EXPECT_TRUE(RemoveFinishedUninstaller(services, kProgram));
  EXPECT_TRUE(Exists("Zarno3/MES NOTES.TXT"));
  EXPECT_FALSE(Exists("Zarno3/unInstall.exe"));
}

TEST_F(UninstallerTest, OnlyAFinishedUninstallerIsRemoved) {
  WriteLog(kRecorded);
  Create("Zarno3/other.exe");
  for (const std::string& program : {kProgram, std::string("C:\\Zarno3\\other.exe"),
                                     std::string("C:\\Windows\\..\\Zarno3\\unInstall.exe")})
    EXPECT_FALSE(RemoveFinishedUninstaller(services, program)) << program;
  EXPECT_TRUE(Exists("Zarno3/unInstall.exe"));
  EXPECT_TRUE(Exists("Zarno3/other.exe"));
}

// The copy that finishes waits for the uninstaller to end; meanwhile a user
// may put a link in place of the folder, towards another program's
// uninstaller that has no log beside it.
TEST_F(UninstallerTest, AFinishedUninstallersFolderThatBecameALinkKeepsItsTarget) {
  if (!test::HostMakesFolderLinks(temp.Path())) GTEST_SKIP() << "no links on this host";
  Create("Autre/unInstall.exe");
  fs::rename(temp / "c" / "Zarno3", temp / "c" / "Zarno3.old");
  fs::create_directory_symlink(temp / "c" / "Autre", temp / "c" / "Zarno3");
  EXPECT_FALSE(RemoveFinishedUninstaller(services, kProgram));
  EXPECT_TRUE(Exists("Autre/unInstall.exe"));
}

// Add/Remove Programs starts the copy kept in the administrators' folder,
// told where the installation lies; the Start-menu shortcut starts the
// installation's own. Either takes the other copy with it.
class GuardedCopyTest : public UninstallerTest {
 protected:
  GuardedCopyTest() {
    services.programFilesFolder = "C:\\Program Files\\";
    Create("Program Files/ZARNO 3 unInstall/unInstall.exe");
    WriteLog(kRecorded);
    WriteUninstallLog(services, kGuarded + "unInstall.log", kHeader, kRecorded);
  }
  const std::string kGuarded = "C:\\Program Files\\ZARNO 3 unInstall\\";
};

TEST_F(GuardedCopyTest, TheGuardedCopyRemovesTheInstallationWithItsUninstaller) {
  const std::string program = kGuarded + "unInstall.exe";
  const UninstallOutcome outcome = Uninstaller(services, dialogs).Run(program, "C:\\Zarno3");
  EXPECT_EQ(outcome.exit, UninstallExit::Removed);
  EXPECT_FALSE(Exists("Zarno3"));
  EXPECT_FALSE(Exists("Menu/Programs/Zarno 3"));
  EXPECT_TRUE(services.registry.empty());
  EXPECT_FALSE(Exists("Program Files/ZARNO 3 unInstall/unInstall.log"));
  EXPECT_TRUE(RemoveFinishedUninstaller(services, program));
  EXPECT_FALSE(Exists("Program Files/ZARNO 3 unInstall"));
}

TEST_F(GuardedCopyTest, TheInstallationsUninstallerTakesTheGuardedCopy) {
  EXPECT_EQ(Run().exit, UninstallExit::Removed);
  EXPECT_FALSE(Exists("Program Files/ZARNO 3 unInstall"));
  EXPECT_TRUE(Exists("Program Files"));
}

// An update made without an Add/Remove Programs entry leaves the guarded
// copy with the older log; the installation's log records more, and stays
// with its uninstaller for what only it records.
TEST_F(GuardedCopyTest, TheInstallationsLogThatRecordsMoreStaysWithItsUninstaller) {
  Create("Zarno3/NOUVEAU.DAT");
  Lines updated = kRecorded;
  updated.push_back("C:\\Zarno3\\NOUVEAU.DAT");
  WriteUninstallLog(services, "C:\\Zarno3\\unInstall.log", {kHeader.caption, kHeader.success, kHeader.question, ""},
                    updated);
  Uninstaller(services, dialogs).Run(kGuarded + "unInstall.exe", "C:\\Zarno3");
  EXPECT_TRUE(Exists("Zarno3/NOUVEAU.DAT"));
  EXPECT_TRUE(Exists("Zarno3/unInstall.exe"));
  EXPECT_TRUE(Exists("Zarno3/unInstall.log"));
}

// A key line planted in the installation's log names another product's copy.
TEST_F(GuardedCopyTest, AnotherKeysGuardedCopyStays) {
  const std::string other = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Autre";
  Create("Program Files/Autre unInstall/unInstall.exe");
  WriteUninstallLog(services, "C:\\Program Files\\Autre unInstall\\unInstall.log", {"a", "b", "c", "Software\\Autre"},
                    {});
  WriteUninstallLog(services, "C:\\Zarno3\\unInstall.log", {"a", "b", "c", other}, {"C:\\Zarno3\\ZARNO3.EXE"});
  EXPECT_EQ(Run().exit, UninstallExit::Removed);
  EXPECT_TRUE(Exists("Program Files/Autre unInstall/unInstall.exe"));
  EXPECT_TRUE(Exists("Program Files/Autre unInstall/unInstall.log"));
}

// An installation on a share that does not answer (the server is off, the
// network gone): nothing there can be told removed, so nothing is reported
// so, and the log stays for a run once the share is back.
TEST_F(GuardedCopyTest, NothingOnAShareThatDoesNotAnswerIsTakenForRemoved) {
  const std::string dest = "\\\\server\\share\\Zarno3";
  WriteUninstallLog(services, kGuarded + "unInstall.log", kHeader,
                    {dest + "\\Docs\\", dest + "\\Docs\\NOTES.TXT", dest + "\\ZARNO3.EXE", kOldKey});
  const UninstallOutcome outcome = Uninstaller(services, dialogs).Run(kGuarded + "unInstall.exe", dest);
  EXPECT_EQ(outcome.exit, UninstallExit::Leftovers);
  EXPECT_FALSE(outcome.removeProgram);
  EXPECT_TRUE(Exists("Program Files/ZARNO 3 unInstall/unInstall.log"));
  ASSERT_EQ(dialogs.told.size(), 1u);
  for (const std::string& left : {dest + "\\Docs\\", dest + "\\ZARNO3.EXE"})
    EXPECT_NE(dialogs.told[0].text.find(left), std::string::npos) << left;
}

// A command line naming a drive root gives the copy nothing to remove there.
TEST_F(GuardedCopyTest, AnInstallationFolderThatIsARootOwnsNothing) {
  const UninstallOutcome outcome = Uninstaller(services, dialogs).Run(kGuarded + "unInstall.exe", "C:\\");
  EXPECT_EQ(outcome.exit, UninstallExit::Leftovers);
  EXPECT_TRUE(Exists("Zarno3/ZARNO3.EXE"));
  EXPECT_TRUE(Exists("Zarno3/unInstall.exe"));
  EXPECT_TRUE(Exists("Zarno3/unInstall.log"));
}

// The guarded copy takes the installation's uninstaller and log only where
// the installation folder still is, not through a link put in its place.
TEST_F(GuardedCopyTest, AnInstallationFolderThatBecomesALinkLosesNothingThroughIt) {
  if (!test::HostMakesFolderLinks(temp.Path())) GTEST_SKIP() << "no links on this host";
  LinkWhileStalled("Zarno3");
  WriteUninstallLog(services, kGuarded + "unInstall.log", kHeader, {"C:\\Zarno3\\A.DAT", "C:\\Zarno3\\win.ini"});
  Uninstaller(services, dialogs).Run(kGuarded + "unInstall.exe", "C:\\Zarno3");
  for (const char* file : {"Windows/win.ini", "Windows/unInstall.exe", "Windows/unInstall.log"})
    EXPECT_TRUE(Exists(file)) << file;
}

TEST_F(UninstallerTest, SilentRunsReportByExitCode) {
  SilentDialogs silent;
  WriteLog({"C:\\Zarno3\\ZARNO3.EXE", "C:\\Windows\\win.ini"});
  EXPECT_EQ(Uninstaller(services, silent).Run(kProgram).exit, UninstallExit::Leftovers);
  WriteLog({"C:\\Zarno3\\Docs\\NOTES.TXT"});
  EXPECT_EQ(Uninstaller(services, silent).Run(kProgram).exit, UninstallExit::Removed);
  EXPECT_EQ(Uninstaller(services, silent).Run(kProgram).exit, UninstallExit::Error);
}

}  // namespace
}  // namespace zarno
