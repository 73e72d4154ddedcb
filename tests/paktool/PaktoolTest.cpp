/*
 * Tests paktool's build, verify, list, extract and scan commands, and ProgressLine, on real files
 * in a temporary folder. PaktoolTest gives each test that folder and Path, which names a host file
 * in it. Its Open maps the folder as drive D: of HostServices, so TPak opens a package through the
 * Windows-style path the setup uses. ScanTest writes three packages into a cd subfolder. Its Scan
 * captures both outputs of RunScan and returns standard error, where the counts and the cache
 * messages are printed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "Commands.h"
#include "InstallPak/DirectoryCache.h"
#include "InstallPak/Pak.h"
#include "ProgressLine.h"
#include "Setup/SystemUpdate.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace zarno::paktool {
namespace {

using test::Bytes;

// A host file name written in UTF-8, as editors and file managers make them.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class PaktoolTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return (folder / name).string(); }
  std::unique_ptr<TPak> Open(const std::string& name) {
    // The folder is mapped again at each Open, so callers name a package by its file name alone.
    services.MapDrive('D', folder.Path());
    return std::make_unique<TPak>(services, "D:\\" + name);
  }
  test::TempFolder folder;
  HostServices services;
};

TEST_F(PaktoolTest, BuildsWhatListAndExtractReadBack) {
  fs::create_directories(folder / "in" / "Docs");
  test::WriteHostFile(folder / "in" / "Docs" / "Lisez-moi.txt", test::TextLikeBytes(300000));
  test::WriteHostFile(folder / "in" / "photo.jpg", test::RandomBytes(270000));
  // "-C" sets the folder that the names after it are taken from, as the failure cases below also
  // use it.
  ASSERT_EQ(RunBuild({Path("out.pak"), "-C", Path("in"), "Docs", "photo.jpg"}), 0);
  ASSERT_EQ(RunVerify({Path("out.pak")}), 0);
  ASSERT_EQ(RunExtract({Path("out.pak"), Path("x")}), 0);
  // The entries come back upper-cased, with the folder joined to the name, whatever the case of
  // the host names.
  EXPECT_EQ(test::ReadHostFile(folder / "x" / "DOCS" / "LISEZ-MOI.TXT"), test::TextLikeBytes(300000));
  EXPECT_EQ(test::ReadHostFile(folder / "x" / "PHOTO.JPG"), test::RandomBytes(270000));
  // The name asked for is matched regardless of letter case, and only that entry is extracted.
  EXPECT_EQ(RunExtract({Path("out.pak"), Path("y"), "docs\\lisez-moi.txt"}), 0);
  EXPECT_TRUE(fs::exists(folder / "y" / "DOCS" / "LISEZ-MOI.TXT"));
  EXPECT_FALSE(fs::exists(folder / "y" / "PHOTO.JPG"));
}

TEST_F(PaktoolTest, NeverExtractsOutsideTheFolder) {
  test::WritePak(folder / "evil.pak", {{"..\\evil.txt", Bytes("x")}, {"C:\\evil2.txt", Bytes("y")}});
  fs::create_directories(folder / "deep" / "x");
  // One entry climbs out with "..\" and one names a drive. Extract throws, and the target stays
  // empty, so nothing is written before the refusal.
  EXPECT_THROW(RunExtract({Path("evil.pak"), Path("deep/x")}), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder / "deep" / "EVIL.TXT"));
  EXPECT_TRUE(fs::is_empty(folder / "deep" / "x"));
}

TEST_F(PaktoolTest, VerifyFailsOnDamageAndUsageErrorsAreTold) {
  test::WritePak(folder / "g.pak", {{"a.txt", test::TextLikeBytes(5000)}, {"b.gif", Bytes("GIF89a")}});
  auto bytes = test::ReadHostFile(folder / "g.pak");
  bytes[4] ^= 0x01;  // the first entry announces one byte more or less than it holds
  test::WriteHostFile(folder / "g.pak", bytes);
  // Damage gives exit code 1, no arguments give UsageError, and a missing package gives
  // std::runtime_error.
  EXPECT_EQ(RunVerify({Path("g.pak")}), 1);
  EXPECT_THROW(RunVerify({}), UsageError);
  EXPECT_THROW(RunList({Path("missing.pak")}), std::runtime_error);
}

TEST_F(PaktoolTest, AFailedBuildLeavesNoPackageAndKeepsTheOldOne) {
  fs::create_directories(folder / "many");
  // 251 files, one more than the 250 the first failure message names.
  for (int i = 0; i < 251; ++i) test::WriteHostFile(folder / "many" / ("F" + std::to_string(i) + ".TXT"), Bytes("x"));
  // Two files, from two folders, of one name once folded.
  fs::create_directories(folder / "one");
  fs::create_directories(folder / "two");
  test::WriteHostFile(folder / "one" / "Guide.txt", Bytes("1"));
  test::WriteHostFile(folder / "two" / "GUIDE.TXT", Bytes("2"));
  fs::create_directories(folder / "outside" / "in");
  test::WriteHostFile(folder / "outside" / "above.txt", Bytes("x"));
  fs::create_directories(folder / "greek");
  test::WriteHostFile(folder / "greek" / Utf8(u8"Ωmega.txt"), Bytes("x"));

  // Each case must fail with a message holding the failure text. The name from "outside/in" climbs
  // to its parent, and the "greek" name holds a character Windows-1252 lacks.
  const struct Case { Args args; const char* failure; bool posixOnly = false; } cases[] = {
      {{"-C", Path("many"), "."}, "at most 250"},
      {{"-C", Path("one"), "Guide.txt", "-C", Path("two"), "GUIDE.TXT"}, "same name once folded"},
      {{"-C", Path("outside/in"), "../above.txt"}, "the installer refuses it"},
      {{"-C", Path("greek"), "."}, "Windows-1252", true},  // Windows hands names over in its code page
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    if (c.posixOnly) continue;
#endif
    // old.pak is rewritten before each case, since a failed build must leave its bytes as they
    // were and no old.pak.partial behind.
    test::WriteHostFile(folder / "old.pak", Bytes("the package of yesterday"));
    Args args{Path("old.pak")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    try {
      RunBuild(args);
      // Reached only when RunBuild returned instead of throwing.
      ADD_FAILURE() << c.failure << ": built";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.failure), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::ReadHostFile(folder / "old.pak"), Bytes("the package of yesterday")) << c.failure;
    EXPECT_FALSE(fs::exists(folder / "old.pak.partial")) << c.failure;
  }
  fs::remove(folder / "old.pak");
  // With no package already there, a failed build creates no file either.
  EXPECT_THROW(RunBuild({Path("new.pak"), "-C", Path("many"), "."}), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder / "new.pak"));
}

TEST_F(PaktoolTest, StoresUtf8FileNamesInWindows1252) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows hands file names over in its code page";
#endif
  fs::create_directories(folder / "in" / Utf8(u8"Éditions"));
  test::WriteHostFile(folder / "in" / Utf8(u8"Éditions") / Utf8(u8"Préface €.txt"), Bytes("texte"));
  // This name's bytes are not valid UTF-8, so it is taken as already in Windows-1252.
  test::WriteHostFile(folder / "in" / "\xC9t\xE9.txt", Bytes("already Windows-1252"));
  ASSERT_EQ(RunBuild({Path("out.pak"), "-C", Path("in"), "."}), 0);
  auto pak = Open("out.pak");
  // Two entries come back: the Éditions folder is only a part of its file's name and is no entry
  // of its own. The expected names also show the accents of É and é dropped in the folded names.
  ASSERT_EQ(pak->Count, 2);
  EXPECT_EQ(pak->Entry(1).Name, "EDITIONS\\PREFACE \x80.TXT");
  EXPECT_EQ(pak->Entry(2).Name, "ETE.TXT");
}

TEST_F(PaktoolTest, WarnsOfLanguageFilesTheSetupWouldShowGarbled) {
  fs::create_directories(folder / "in");
  test::WriteHostFile(folder / "in" / "EN.MSG", Bytes(Utf8(u8"[Messages]\nsEnd=Réussi\n")));
  ::testing::internal::CaptureStderr();
  // Warnings do not stop the build: it still returns 0. The language file findings go to standard
  // error, prefixed by "warning:" or "note:" and the entry name.
  ASSERT_EQ(RunBuild({Path("setup.pak"), "-C", Path("in"), "EN.MSG"}), 0);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("warning: EN.MSG: written in UTF-8"), std::string::npos) << told;
  EXPECT_NE(told.find("warning: EN.MSG: line 1 does not end in CR LF"), std::string::npos) << told;
  EXPECT_NE(told.find("note: EN.MSG: [Messages] missing, shown in French: SMsgDlgWarning"), std::string::npos) << told;
}

TEST_F(PaktoolTest, WarnsOfCollectionsWithoutInformation) {
  fs::create_directories(folder / "in");
  test::WriteHostFile(folder / "in" / "OLD.DC3", Bytes("a collection of an older format"));
  // Only NEW.DC3 is made by test::Collection; OLD.DC3 is plain text, and only it may be warned of.
  test::WriteHostFile(folder / "in" / "NEW.DC3", test::Collection("NEW.DC3", "Nouveau", "FR", "NEW").content);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(RunBuild({Path("c.pak"), "-C", Path("in"), "OLD.DC3", "NEW.DC3"}), 0);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("warning: OLD.DC3: collection without information"), std::string::npos) << told;
  EXPECT_EQ(told.find("NEW.DC3"), std::string::npos) << told;
  EXPECT_TRUE(fs::exists(folder / "c.pak"));
}

// Start-up saves the updater's stored bytes and starts them: they must be the program itself.
TEST_F(PaktoolTest, TheUpdaterStartUpSavesIsTheFileGivenToBuild) {
  fs::create_directories(folder / "in");
  const auto program = test::TextLikeBytes(40000);
  test::WriteHostFile(folder / "in" / "50COMUPD.EXE", program);
  ASSERT_EQ(RunBuild({Path("setup.pak"), "-C", Path("in"), "50COMUPD.EXE"}), 0);
  auto pak = Open("setup.pak");
  fs::create_directories(folder / "Temp");
  // SaveSystemUpdate is given a D: path, so the path it returns is turned back into a host path
  // before reading.
  const std::string saved = SaveSystemUpdate(services, *pak, pak->FindEntry("50COMUPD.EXE"), "D:\\Temp").path;
  EXPECT_EQ(test::ReadHostFile(services.HostPath(saved)), program);
}

TEST(ProgressLine, CountsOnATerminalForLargeInputsOnly) {
  const int64_t mib = 1 << 20;
  // Each case reports two files whose sizes add up to the total. Only a terminal shows counts, and
  // only for the larger total.
  const struct Case { int64_t total; bool terminal; const char* shown; } cases[] = {
      {64 * mib, true, "\r1 of 2 files, 40 of 64 MiB\r2 of 2 files, 64 of 64 MiB\n"},
      {64 * mib, false, ""},
      {31 * mib, true, ""},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
      ProgressLine line(c.total, 2, out, c.terminal);
      // With a 64 MiB total the first file is 64 − 24 = 40 MiB, which gives the first count "40 of
      // 64 MiB".
      line.FileDone(c.total - 24 * mib);
      line.FileDone(24 * mib);
    }
    std::string shown(200, '\0');
    std::rewind(out);
    // 200 bytes hold the longest expected text, and the string is cut down to what fread got.
    shown.resize(std::fread(shown.data(), 1, shown.size(), out));
    std::fclose(out);
    EXPECT_EQ(shown, c.shown) << c.total << (c.terminal ? " on a terminal" : "");
  }
}

class ScanTest : public PaktoolTest {
 protected:
  // Besides setup.pak there are two packages, which the scan counts below call the additional
  // ones.
  ScanTest() {
    fs::create_directories(folder / "cd");
    test::WritePak(folder / "cd" / "setup.pak", {{"SETUP.INI", Bytes("[Fonts]\r\n")}});
    test::WritePak(folder / "cd" / "prog.pak", {{"ZARNO3.EXE", Bytes("MZ")}});
    test::WritePak(folder / "cd" / "lois.pak", {test::Collection("LOIS.DC3", "Lois", "FR", "LOIS")});
  }
  std::string Scan() {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The captures are ended before rethrowing, so a failing scan does not leave output captured
    // for later tests.
    try {
      RunScan({Path("cd")});
    } catch (...) {
      ::testing::internal::GetCapturedStdout();
      ::testing::internal::GetCapturedStderr();
      throw;
    }
    ::testing::internal::GetCapturedStdout();
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(ScanTest, CountsWhatItReadAgain) {
  const struct Step { const char* counts; const char* cache; } steps[] = {
      {"2 additional packages: 0 from the cache, 0 re-read as their file changed, 2 opened\n", "Setup.dat written\n"},
      {"2 additional packages: 2 from the cache, 0 re-read as their file changed, 0 opened\n", "Setup.dat is up to date\n"},
      {"2 additional packages: 1 from the cache, 1 re-read as their file changed, 0 opened\n", "Setup.dat written\n"},
  };
  for (const Step& step : steps) {
    // Before the third scan lois.pak is rewritten and backdated an hour. Its cached time no longer
    // matches, so one package is re-read and one comes from the cache.
    if (&step == &steps[2]) {
      test::WritePak(folder / "cd" / "lois.pak", {test::Collection("LOIS.DC3", "Lois et décrets", "FR", "LOIS")});
      fs::last_write_time(folder / "cd" / "lois.pak",
                          fs::last_write_time(folder / "cd" / "lois.pak") - std::chrono::hours(1));
    }
    const std::string told = Scan();
    EXPECT_NE(told.find(step.counts), std::string::npos) << told;
    EXPECT_NE(told.find(step.cache), std::string::npos) << told;
  }
}

// Root writes into read-only folders, so the cache is made unwritable in the two ways that hold for everyone.
TEST_F(ScanTest, FailsWhenTheCacheCannotBeWritten) {
  // A folder under the cache's name cannot be written as a file, so scan throws.
  fs::create_directories(folder / "cd" / "Setup.dat");
  EXPECT_THROW(Scan(), std::runtime_error);
  fs::remove(folder / "cd" / "Setup.dat");

  Scan();
  // The cache is made read-only after a fresh scan. An unchanged CD needs no write, but the new
  // package added next forces one, which must fail.
  fs::permissions(folder / "cd" / "Setup.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_NE(Scan().find("up to date"), std::string::npos);
  test::WritePak(folder / "cd" / "more.pak", {{"MORE.TXT", Bytes("x")}});
  try {
    Scan();
    ADD_FAILURE() << "a read-only cache was reported written";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write the cache"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zarno::paktool
