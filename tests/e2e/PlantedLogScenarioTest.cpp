// An uninstall log planted in the destination, where ordinary users may
// write, naming what is not the installation's: none of it goes, whichever
// program reads the log with administrator rights.
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include "InstallMain/UninstallLog.h"
#include "SetupFixture.h"
#include "Uninstalling.h"
#include "Win32/Registry.h"

namespace zarno::e2e {
namespace {

constexpr char kWinIni[] = "C:\\windows\\win.ini";
constexpr char kVictimKey[] = "Software\\Zarno E2E Victim";
constexpr char kVictimName[] = "victim.dat";
constexpr char kVictimContent[] = "precious";

class PlantedLogE2E : public SetupE2E {
 protected:
  void SetUp() override {
    SetupE2E::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(WriteText(victim_, kVictimContent));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kVictimKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_TRUE(win32::WriteRegString(key, "DisplayName", "victim"));
    RegCloseKey(key);
    ASSERT_TRUE(FileExists(kWinIni));
  }

  void TearDown() override {
    DeleteFileA(victim_.c_str());
    win32::DeleteKeyTree(HKEY_LOCAL_MACHINE, kVictimKey);
    SetupE2E::TearDown();
  }

  // The system's win.ini, a file outside the destination named directly and
  // through "..", and a key outside the Uninstall key.
  std::vector<std::string> PlantedLines(const std::string& dest) const {
    return {kWinIni, victim_, dest + "..\\" + kVictimName, kVictimKey};
  }

  // A log in a destination of its own, naming the victims only, its key line included.
  void PlantLog(const std::string& dest) {
    ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr)) << dest;
    win32::Win32Services services;
    WriteUninstallLog(services, dest + kUninstallLogName,
                      {kRemoveCaption, kRemovedMessage, kGoOnQuestion, kVictimKey}, PlantedLines(dest));
  }

  // The log that a run wrote, with the victims added, as a user could rewrite it.
  void PlantLinesInto(const std::string& dest) {
    win32::Win32Services services;
    const std::vector<std::string> log = UninstallLog(dest);
    ASSERT_GE(log.size(), 4u);
    std::vector<std::string> lines = ListPart(log);
    const std::vector<std::string> planted = PlantedLines(dest);
    lines.insert(lines.end(), planted.begin(), planted.end());
    WriteUninstallLog(services, dest + kUninstallLogName, {log[0], log[1], log[2], log[3]}, lines);
  }

  void ExpectVictimsKept() {
    EXPECT_TRUE(FileExists(kWinIni));
    EXPECT_EQ(ReadText(victim_), kVictimContent);
    EXPECT_EQ(RegistryText(kVictimKey, "DisplayName"), "victim");
  }

  // The logs of the run that followed the planted one: the destination's, and
  // the one beside the program that Add/Remove Programs starts.
  void ExpectNoPlantedLineInTheNewLogs(const std::string& dest) {
    const std::string entryProgram = ProgramOf(RemoveCommand());
    for (const std::string& folder : {dest, entryProgram.substr(0, entryProgram.rfind('\\') + 1)}) {
      const std::vector<std::string> log = UninstallLog(folder);
      ASSERT_GE(log.size(), 4u) << folder;
      EXPECT_EQ(log[3], kUninstallKeyPath) << folder;
      for (const std::string& line : PlantedLines(dest))
        EXPECT_FALSE(Holds(log, line)) << "carried over into " << folder << ": " << line;
    }
  }

  const std::string victim_ = std::string(kDestRoot) + kVictimName;
};

}  // namespace

// The wizard merges the planted log into an update, then the uninstaller
// started from the Start-menu shortcut reads the lines planted again.
TEST_F(PlantedLogE2E, UpdateMergeAndUninstallerRemoveNothingOutside) {
  const std::string cd = Cd("cd"), dest = Dest("PlantedUpdate");
  PlantLog(dest);
  {
    SetupProcess setup(cd + "Setup.exe");
    Wizard wizard(setup);
    ASSERT_TRUE(WalkToLastPage(wizard, {}, dest));
    ASSERT_TRUE(IsWindowEnabled(wizard.Control("CheckUpdate"))) << "the planted log is not taken for an installation";
    RunToTheEnd(setup, wizard);
  }
  ExpectVictimsKept();
  ExpectNoPlantedLineInTheNewLogs(dest);

  const std::vector<std::string> installed = UninstallLog(dest);
  PlantLinesInto(dest);
  const Removal removal = RemoveAnsweringYes(ShortcutCommand(StartMenuFolder() + kUninstallShortcut));
  EXPECT_EQ(removal.exitCode, 3u) << "skipped lines are reported";
  EXPECT_EQ(removal.closing.find(kRemovedMessage), std::string::npos) << removal.closing;
  for (const std::string& line : PlantedLines(dest))
    EXPECT_NE(removal.closing.find(line), std::string::npos) << line << " not named as skipped: " << removal.closing;
  ExpectVictimsKept();
  EXPECT_TRUE(StillPresent(installed).empty()) << "still there:" << Listed(StillPresent(installed));
}

TEST_F(PlantedLogE2E, EraseBoxRemovesNothingOutside) {
  const std::string cd = Cd("cd"), dest = Dest("PlantedErase");
  PlantLog(dest);
  Install(cd, {}, dest, {"CheckUpdate"});
  ExpectVictimsKept();
  ExpectNoPlantedLineInTheNewLogs(dest);
}

TEST_F(PlantedLogE2E, RollbackAfterAConfirmedQuitRemovesNothingOutside) {
  const std::string cd = Cd("cd-slow"), dest = Dest("PlantedQuit");
  PlantLog(dest);
  SetupProcess setup(cd + "Setup.exe");
  Wizard wizard(setup);
  HWND question = CancelDuringExtraction(wizard, dest);
  ASSERT_TRUE(question);
  ASSERT_TRUE(AnswerMessageForm(question, Answer::Yes));
  ASSERT_TRUE(setup.WaitForExit()) << "the wizard did not end after the confirmed quit";

  EXPECT_FALSE(FileExists(dest + "ZARNO3.EXE")) << "no rollback";
  ExpectVictimsKept();
}

}  // namespace zarno::e2e
