/*
 * Tests paktool's `check` command on a CD laid out in a temporary folder. The fixture keeps the
 * entries of four packages as lists and writes three loose files beside them. Check writes the
 * packages, runs scan to make the cache, applies an optional spoiling step, then runs check and
 * returns its standard output. A sound layout must give exit code 0 and "ready to burn". Each
 * spoiled layout must give exit code 1 and a line naming the file, and the entry where there is
 * one, at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <tuple>

#include "Commands.h"
#include "ToolFiles.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace zarno::paktool {
namespace {

using test::Bytes;
using test::TestEntry;

// Every line ends in CR LF, but only one message and one window text are given, so check has notes
// on this file and no problem with it.
const std::string kFrench = "[Messages]\r\nsEnd=Fini\r\n[Form1]\r\nCaption=Installation\r\n";

class CheckTest : public ::testing::Test {
 public:
  // The loose files are written once, each holding its own name as bytes. The package entries are
  // only kept in members, so a test can change them before Check writes the packages.
  CheckTest() {
    fs::create_directories(cd);
    for (const char* side : {"Setup.exe", "SetupFR.txt", "Zarno3FR.pdf"}) test::WriteHostFile(cd / side, Bytes(side));
    // The space in "SPLASH .GIF" is kept: the case that removes this entry expects check to ask
    // for exactly that name.
    main = {{"SETUP.INI", Bytes("[Fonts]\r\nLIBRE.TTF=Libre\r\n")}, {"FR.MSG", Bytes(kFrench)},
            {"SPLASH .GIF", Bytes("GIF89a")}};
    program = {{"ZARNO3.EXE", Bytes("MZ")}, {"UNINSTALL.EXE", Bytes("MZ")}, {"RIZIVIDA.INI", Bytes("[Prefs]\r\n")},
               {"LIBRE.TTF", Bytes("font")}};
    // Each collection is paired with the .FUL index of the same base name in Index.pak; the last
    // two cases break that pairing from one side and then the other.
    laws = {test::Collection("LOIS.DC3", "Lois", "FR", "LOIS"), test::Collection("ARRETS.DC3", "Arrêts", "FR", "ARRETS")};
    indexes = {{"LOIS.FUL", Bytes("index")}, {"ARRETS.FUL", Bytes("index")}};
  }
  // Lays the CD out, with the cache written as `paktool scan` writes it, then spoils it.
  std::string Check(const std::function<void()>& spoil = {}) {
    // The packages are rewritten at every call, so edits a case makes to the lists reach the disk
    // before scan reads them.
    test::WritePak(cd / "setup.pak", main);
    test::WritePak(cd / "zarno3.pak", program);
    test::WritePak(cd / "Lois.pak", laws);
    test::WritePak(cd / "Index.pak", indexes);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Scan's output is captured and thrown away, so the returned text holds only what check
    // prints.
    RunScan({cd.string()});
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    // A spoil runs after the cache is written, so the files it moves or writes are changes scan
    // never saw.
    if (spoil) spoil();
    Services().SetCurrentFolder(folder.Path().string());  // a new paktool starts anywhere
    ::testing::internal::CaptureStdout();
    exitCode = RunCheck({cd.string()});
    return ::testing::internal::GetCapturedStdout();
  }

  test::TempFolder folder;
  fs::path cd = folder / "cd";
  std::vector<TestEntry> main, program, laws, indexes;
  // Stays -1 until the first Check, which is neither of the codes the tests expect.
  int exitCode = -1;
};

TEST_F(CheckTest, ASoundCdIsReadyToBurn) {
  const std::string told = Check();
  EXPECT_EQ(exitCode, 0) << told;
  EXPECT_NE(told.find("ready to burn"), std::string::npos) << told;
  // The French file lacks most texts: noted, and no problem.
  EXPECT_NE(told.find("note: setup.pak: FR.MSG: [Messages] missing, shown in French: SMsgDlgWarning"),
            std::string::npos)
      << told;
  // Missing optional files are only notes, and the exit code stays 0.
  EXPECT_NE(told.find("note: setup.pak: no EN.MSG"), std::string::npos) << told;
  EXPECT_NE(told.find("note: zarno3.pak: no UPDATE.EXE"), std::string::npos) << told;
}

TEST_F(CheckTest, NamesEveryProblemWithItsFileAndEntry) {
  const struct Case {
    std::function<void(CheckTest&)> spoil;
    std::string line;
  } cases[] = {
      {[](CheckTest& t) { t.program.erase(t.program.begin()); }, "*.pak: no package holds ZARNO3.EXE"},
      {[](CheckTest& t) { t.program.erase(t.program.begin() + 1); }, "zarno3.pak: the program group lacks UNINSTALL.EXE"},
      {[](CheckTest& t) { t.program.erase(t.program.begin() + 2); }, "zarno3.pak: the program group lacks RIZIVIDA.INI"},
      {[](CheckTest& t) { t.main.erase(t.main.begin() + 2); }, "setup.pak: no entry \"SPLASH .GIF\""},
      {[](CheckTest& t) { t.main.push_back({"EN.MSG", Bytes("[Messages]\nsEnd=Done\n")}); },
       "setup.pak: EN.MSG: line 1 does not end in CR LF"},
      {[](CheckTest& t) { t.main.push_back({"ENGLISH.MSG", Bytes(kFrench)}); },
       "setup.pak: ENGLISH.MSG: a language file is named by its two-letter code"},
      {[](CheckTest& t) { t.main[0] = {"SETUP.INI", Bytes("[Polices]\r\nA.TTF=A\r\n")}; },
       "setup.pak: SETUP.INI: has no [Fonts] section"},
      {[](CheckTest& t) { t.laws.push_back({"..\\EVIL.TXT", Bytes("x")}); },
       "Lois.pak: ..\\EVIL.TXT: the installer refuses it"},
      {[](CheckTest& t) { t.laws.push_back({"RIZIVIDA.INI", Bytes("x")}); },
       "zarno3.pak: RIZIVIDA.INI: also in Lois.pak"},
      {[](CheckTest& t) { t.laws.push_back({"50COMUPD.EXE", Bytes("MZ")}); },
       "Lois.pak: 50COMUPD.EXE: the updater is stored raw and belongs in setup.pak"},
      {[](CheckTest& t) { t.laws.push_back({"VIEUX.DC3", Bytes("not a collection")}); },
       "Lois.pak: VIEUX.DC3: collection without information"},
      {[](CheckTest& t) { t.indexes.pop_back(); }, "Lois.pak: ARRETS.DC3: its index ARRETS.FUL is in no package"},
      {[](CheckTest& t) { t.laws.pop_back(); }, "Index.pak: ARRETS.FUL: index without a collection"},
  };
  for (const Case& c : cases) {
    // The four lists are copied whole and restored after the case, so each spoil starts from the
    // sound layout instead of adding to the last one.
    auto saved = std::tuple{main, program, laws, indexes};
    c.spoil(*this);
    const std::string told = Check();
    EXPECT_EQ(exitCode, 1) << c.line;
    // Putting "\n" before both texts means the expected line must begin a line of output, so
    // "zarno3.pak: ..." cannot be matched inside some longer line.
    EXPECT_NE(("\n" + told).find("\n" + c.line), std::string::npos) << c.line << "\n" << told;
    std::tie(main, program, laws, indexes) = saved;
    fs::remove(cd / "Setup.dat");  // packages rewritten within the same second would pass for unchanged
  }
}

TEST_F(CheckTest, NamesMissingFilesBesideThePackages) {
  const struct Case { std::string file, line; } cases[] = {
      {"Setup.exe", "Setup.exe: missing"},
      {"SetupFR.txt", "SetupFR.txt: missing"},
      {"Zarno3FR.pdf", "Zarno3FR.pdf: missing"},
      {"Setup.dat", "Setup.dat: missing"},
      {"setup.pak", "setup.pak: missing"},
  };
  for (const Case& c : cases) {
    // The file goes to a folder outside the CD, which keeps it for the rename back that readies
    // the next case.
    const std::string told = Check([&] { fs::rename(cd / c.file, folder / "aside"); });
    EXPECT_EQ(exitCode, 1) << c.line;
    EXPECT_NE(told.find(c.line), std::string::npos) << c.line << "\n" << told;
    fs::rename(folder / "aside", cd / c.file);
  }
}

TEST_F(CheckTest, ChecksTheFallbackLanguageFileBesideTheProgram) {
  // Setup.lng is written with LF line endings only, and without most texts.
  const std::string told = Check([&] { test::WriteHostFile(cd / "Setup.lng", Bytes("[Messages]\nsEnd=Fini\n")); });
  EXPECT_EQ(exitCode, 1);
  EXPECT_NE(told.find("\nSetup.lng: line 1 does not end in CR LF"), std::string::npos) << told;
  EXPECT_EQ(told.find("Setup.lng: [Messages] missing"), std::string::npos) << "the packages' files give those";
}

TEST_F(CheckTest, FindsAStaleCache) {
  std::string told = Check([&] {
    test::WritePak(cd / "more.pak", {{"MORE.TXT", Bytes("x")}});
  });
  EXPECT_NE(told.find("Setup.dat: stale: more.pak is not in it"), std::string::npos) << told;
  told = Check([&] {
    test::WritePak(cd / "Lois.pak", laws);
    // Moving the time stamp back an hour makes Lois.pak differ from its cached time even when it
    // is rewritten within the same second.
    fs::last_write_time(cd / "Lois.pak", fs::last_write_time(cd / "Lois.pak") - std::chrono::hours(1));
  });
  EXPECT_NE(told.find("Setup.dat: stale: Lois.pak changed"), std::string::npos) << told;
  EXPECT_EQ(exitCode, 1);
}

}  // namespace
}  // namespace zarno::paktool
