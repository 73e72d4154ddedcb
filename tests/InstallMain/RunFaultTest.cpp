// What the run does with hostile texts from the CD, and with faults that
// strike while it writes: each ends with a message naming the file and the
// package, and the uninstall log still names everything left on disk.
#include <gtest/gtest.h>

#include <functional>

#include "InstallMain/UninstallLog.h"
#include "InstallPak/NameFolding.h"
#include "RunFixture.h"
#include "System/Errors.h"

namespace zarno::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3";
const std::string kOldKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3 Demo";

bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class RunFaultTest : public RunFixture {
 protected:
  RunFaultTest() { choices.CreateStartMenuIcons = false; }

  // The error that ended the run; fails the test when the run went through.
  std::string FailedRun() {
    try {
      Finish();
    } catch (const PreparationError& e) {
      ADD_FAILURE() << "failed before the run: " << e.what();
      return e.what();
    } catch (const SetupError& e) {
      return e.what();
    }
    ADD_FAILURE() << "the run went through";
    return {};
  }

  void UseMessages(const std::string& messages) {
    lang.SetLanguageTable(std::make_unique<IniFile>("[Messages]\r\n" + messages));
  }
};

TEST_F(RunFaultTest, NamesWindowsWouldChangeOrTheLogTakesAreRefused) {
  for (const char* name : {"README.TXT.", "README.TXT ", "README. . ", "unInstall.log", "UNINSTALL.LOG"}) {
    SCOPED_TRACE(name);
    choices = InstallChoices();
    choices.SourceFolder = "C:\\CD\\";
    choices.DestFolder = "C:\\Program Files\\Zarno3";
    choices.CreateStartMenuIcons = false;
    AddPak("ODD.PAK", {TextEntry("ZARNO3.EXE", 100), {name, Bytes("odd")}});
    const std::string error = FailedRun();
    EXPECT_NE(error.find("\"" + UpperCaseName(name) + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"ODD.PAK\""), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(DestFile("README.TXT")));
    // The log is the run's own, naming what it wrote.
    EXPECT_EQ(LogLines(), (Lines{"Désinstaller ZARNO 3", "ZARNO 3 a été désinstallé avec succès",
                                 "Souhaitez-vous tout de même continuer?", "", kDest + "ZARNO3.EXE"}));
  }
}

TEST_F(RunFaultTest, TranslatedUninstallTextStaysInTheStartMenuFolder) {
  std::string climb;
  for (int i = 0; i < 9; ++i) climb += "..\\";
  UseMessages("sUnInstall=" + climb + "windows\\evil\r\n");
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  choices.CreateStartMenuIcons = true;
  Finish();

  ASSERT_EQ(services.shellLinks.size(), 3u);
  const std::string link = services.shellLinks[1].linkFile;
  EXPECT_EQ(link.substr(0, link.rfind('\\') + 1), "C:\\Menu\\Programs\\Zarno 3\\");
  EXPECT_TRUE(fs::exists(Host(link)));
  EXPECT_EQ(services.shellLinks[1].description, climb + "windows\\evil");
  EXPECT_FALSE(fs::exists(temp / "c" / "windows" / "evil.lnk"));
}

TEST_F(RunFaultTest, LineBreakMarkersInMessagesLeaveTheKeyLineInPlace) {
  UseMessages("sUnInstall=Remove*|*Software\\Forged\r\nsUnInstallSuccess=Removed*|*C:\\Windows\\X.DLL\r\n");
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  Finish();
  EXPECT_EQ(LogLines(), (Lines{"RemoveSoftware\\Forged", "RemovedC:\\Windows\\X.DLL",
                               "Souhaitez-vous tout de même continuer?", kKey, kDest + "ZARNO3.EXE"}));
}

// Where a fault can strike: the package file, and the destination file of
// the package's second entry.
struct FaultPlace {
  HostServices& services;
  fs::path pak;
  std::string secondFile;
};

struct Fault {
  const char* what;
  std::function<void(FaultPlace&)> strike;
  const char* message;          // a part of the error text
  bool namesTheSecondFile;      // the error names B.TXT (by its path or entry name) and its package
  Lines writtenAndLogged;       // besides the previous installation's file
  const char* foreign = "";     // a file the run found there and could not replace
};

class FaultDuringTheRunTest : public RunFaultTest, public ::testing::WithParamInterface<Fault> {
 protected:
  // A previous installation, then a package whose second file meets the fault.
  void LayOut() {
    fs::create_directories(Host(kDest));
    WriteUninstallLog(services, kDest + "unInstall.log", {"Uninstall", "done", "go on?", kOldKey},
                      {kDest + "OLD.TXT"});
    WriteHostFile(DestFile("OLD.TXT"), Bytes("old"));
    choices.PreviousInstallFound = true;
    choices.CreateStartMenuIcons = true;
    AddPak("ZARNO.PAK", {{"A.GIF", RandomBytes(3000, 1)}, {"B.TXT", TextLikeBytes(200000, 2)},
                         {"C.GIF", RandomBytes(3000, 3)}, TextEntry("ZARNO3.EXE", 100)});
  }
};

// An update that fails halfway: the new log names every file of the first
// installation as well as those this run wrote.
TEST_P(FaultDuringTheRunTest, EndsNamingFileAndPackageAndTheLogKeepsEveryFileOnDisk) {
  const Fault& fault = GetParam();
  LayOut();
  FaultPlace place{services, temp / "c" / "CD" / "ZARNO.PAK", kDest + "B.TXT"};
  fault.strike(place);
  const std::string error = FailedRun();
  EXPECT_NE(error.find(fault.message), std::string::npos) << error;
  if (fault.namesTheSecondFile) {
    EXPECT_NE(error.find("B.TXT\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"ZARNO.PAK\""), std::string::npos) << error;
  }

  const Lines log = LogLines();
  ASSERT_GE(log.size(), 4u);
  EXPECT_TRUE(Contains(log, kDest + "OLD.TXT"));
  EXPECT_TRUE(Contains(log, kOldKey));
  for (const std::string& name : fault.writtenAndLogged) {
    EXPECT_TRUE(fs::exists(DestFile(name))) << name;
    EXPECT_TRUE(Contains(log, kDest + name)) << name;
  }
  for (const auto& item : fs::directory_iterator(Host(kDest))) {
    const std::string name = item.path().filename().string();
    if (name != "unInstall.log" && name != fault.foreign) {
      EXPECT_TRUE(Contains(log, kDest + name)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultDuringTheRunTest,
    ::testing::Values(
        // Room for the first file and a quarter of the second.
        Fault{"FullDisk", [](FaultPlace& at) { at.services.SetDiskSpace(3000 + 50000); }, "Cannot write file", true,
              {"A.GIF"}},
        // The CD taken out: the package ends inside the second entry, or is gone.
        Fault{"PackageShrinks", [](FaultPlace& at) { fs::resize_file(at.pak, 4 + 3000 + 1000); },
              "its stored bytes lie outside the file", true, {"A.GIF"}},
        Fault{"PackageGone", [](FaultPlace& at) { fs::resize_file(at.pak, 0); },
              "its stored bytes lie outside the file", false, {}},
        Fault{"LockedFile",
              [](FaultPlace& at) {
                WriteHostFile(at.services.HostPath(at.secondFile), Bytes("in use"));
                at.services.LockFile(at.secondFile);
              },
              "being used by another process", true, {"A.GIF"}, "B.TXT"},
        Fault{"RegistryRefused", [](FaultPlace& at) { at.services.registryWritable = false; },
              "Failed to set data", false, {"A.GIF", "B.TXT", "C.GIF", "ZARNO3.EXE"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zarno::test
