/*
 * Tests of PackageDiscovery against CountingServices, which maps drive letters to temporary
 * folders and counts opens, reads and bytes per path. The fixture makes drives C, E and F, marks E
 * and F as CD-ROM and runs the program from C:\CD\Setup.exe. Each test lays out package files,
 * then calls OpenMainPackage before OpenAdditionalPackages, and checks the progress calls, the
 * group lines built from Paks and the cache file written beside the packages. Progress maximums
 * tell how many packages had to be read, so they show whether the cache was used.
 */
#include "Discovery/PackageDiscovery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "InstallMain/Selection.h"
#include "InstallPak/DirectoryCache.h"
#include "System/Errors.h"
#include "System/HostServices.h"
#include "support/CountingServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace zarno {
namespace {

using test::Bytes;

// Keeps every SetMaximum value and counts Step calls, so a test sees how many packages were read
// rather than served from the cache.
struct RecordingProgress : DiscoveryProgress {
  void SetMaximum(int32_t count) override { maximums.push_back(count); }
  void Step() override { ++steps; }
  std::vector<int32_t> maximums;
  int32_t steps = 0;
};

class DiscoveryTest : public ::testing::Test {
 protected:
  // Each letter maps to its own subfolder; only E and F report kDriveCdRom, which is what lets the
  // search outside the program folder find them.
  DiscoveryTest() {
    for (char drive : {'C', 'E', 'F'}) {
      fs::create_directories(folder / std::string(1, drive));
      services.MapDrive(drive, folder / std::string(1, drive));
    }
    services.SetDriveType('E', kDriveCdRom);
    services.SetDriveType('F', kDriveCdRom);
    fs::create_directories(Cd());
    services.SetProgramPath("C:\\CD\\Setup.exe");
  }
  fs::path Cd() const { return folder / "C" / "CD"; }
  // setup.pak is the main package; prog.pak holds the program, lois.pak two collections and a text
  // file, index.pak two index files. In the lines, DECRETS.DC3 has an empty title and shows by
  // file name, while NOTES.TXT and index.pak give no line.
  void LayOutCd(const fs::path& where) {
    test::WritePak(where / "setup.pak", {{"SETUP.INI", Bytes("[Fonts]\n")}});
    test::WritePak(where / "prog.pak", {{"ZARNO3.EXE", Bytes("MZ")}, {"RIZIVIDA.INI", Bytes("[Prefs]\n")}});
    test::WritePak(where / "lois.pak", {test::Collection("LOIS.DC3", "Lois", "FR", "LOIS"),
                                        test::Collection("DECRETS.DC3", "", "FR", "DECRETS"),
                                        {"NOTES.TXT", Bytes("x")}});
    test::WritePak(where / "index.pak", {{"LOIS.FUL", Bytes("i")}, {"DECRETS.FUL", Bytes("i")}});
  }
  // The main package must open first; the additional packages are opened only after it reports
  // Continue.
  std::unique_ptr<PackageDiscovery> Start(RecordingProgress& progress) {
    auto d = std::make_unique<PackageDiscovery>(services, "ZARNO 3");
    EXPECT_EQ(d->OpenMainPackage(), StartOutcome::Continue);
    d->OpenAdditionalPackages(progress);
    return d;
  }
  std::vector<std::string> Lines(const PackageDiscovery& d) {
    std::vector<std::string> lines;
    for (const GroupLine& line : MakeGroupLines(d.Paks)) lines.push_back(line.text);
    return lines;
  }
  // Makes a file look changed to the cache, whose dates have two-second steps.
  void Touch(const fs::path& file) {
    // Two hours is far more than the cache's two-second date step, so the new date always counts
    // as a change.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(2));
  }

  // What reading the package files of the CD cost, summed over the three.
  test::ReadCounts AdditionalPackageReads() const {
    // Totals adds up the counters of every path the predicate accepts.
    return services.Totals([](const std::string& path) {
      for (const char* name : {"PROG.PAK", "LOIS.PAK", "INDEX.PAK"})
        if (path.ends_with(name)) return true;
      return false;
    });
  }

  test::TempFolder folder;
  test::CountingServices services;
};

// Cold start: the maximum of 4 covers setup.pak plus the three additional packages, and each of
// those three steps once.
TEST_F(DiscoveryTest, FirstStartReadsEveryPackageAndWritesTheCache) {
  LayOutCd(Cd());
  RecordingProgress progress;
  auto d = Start(progress);
  EXPECT_TRUE(d->FoundBesideProgram);
  EXPECT_EQ(d->SourceFolder, "C:\\CD\\");
  EXPECT_EQ(services.CurrentFolder(), "C:\\CD\\");
  EXPECT_EQ(progress.maximums, std::vector<int32_t>{4});
  EXPECT_EQ(progress.steps, 3);
  ASSERT_EQ(d->Paks.size(), 3u);
  // Paks keep the folder listing order; the line order comes from MakeGroupLines.
  EXPECT_EQ(d->Paks[0]->FileName, "index.pak");  // in listing order
  EXPECT_EQ(Lines(*d), (std::vector<std::string>{"lois:", "    Lois", "    DECRETS.DC3", "prog"}));
  const std::vector<GroupLine> lines = MakeGroupLines(d->Paks);
  EXPECT_EQ(lines[1].entry, &d->Paks[1]->Entry(1));
  // The "prog" header line stands for a package, not an entry, so it points at no entry.
  EXPECT_EQ(lines[3].entry, nullptr);
  EXPECT_TRUE(fs::exists(Cd() / "Setup.dat"));
}

// The cache is backdated by five hours, so finding that same date afterwards proves the second
// start did not rewrite it.
TEST_F(DiscoveryTest, SecondStartComesFromTheCacheWithoutRewritingIt) {
  LayOutCd(Cd());
  RecordingProgress first;
  Start(first);
  const auto written = fs::last_write_time(Cd() / "Setup.dat");
  fs::last_write_time(Cd() / "Setup.dat", written - std::chrono::hours(5));

  RecordingProgress second;
  auto d = Start(second);
  // Warm start: only the main package is counted and no additional package is stepped.
  EXPECT_EQ(second.maximums, std::vector<int32_t>{1});
  EXPECT_EQ(second.steps, 0);
  EXPECT_EQ(fs::last_write_time(Cd() / "Setup.dat"), written - std::chrono::hours(5));
  EXPECT_EQ(Lines(*d), (std::vector<std::string>{"lois:", "    Lois", "    DECRETS.DC3", "prog"}));
  for (const auto& pak : d->Paks) EXPECT_FALSE(pak->CacheStale);
}

// On a CD every read of a package costs a seek; the cache exists to spare them.
// The packages are still opened, for the extraction that follows.
TEST_F(DiscoveryTest, WarmStartOpensTheAdditionalPackagesButReadsNoneOfTheirBytes) {
  LayOutCd(Cd());
  RecordingProgress first;
  auto cold = Start(first);
  EXPECT_EQ(AdditionalPackageReads().opens, 3);
  EXPECT_GT(AdditionalPackageReads().bytes, 0);

  services.Reset();
  RecordingProgress second;
  auto warm = Start(second);
  const test::ReadCounts reads = AdditionalPackageReads();
  // Each package is still opened once, but none is read; the listing bytes come from SETUP.DAT
  // instead.
  EXPECT_EQ(reads.opens, 3);
  EXPECT_EQ(reads.reads, 0);
  EXPECT_EQ(reads.bytes, 0);
  EXPECT_GT(services.Totals([](const std::string& path) { return path.ends_with("SETUP.DAT"); }).bytes, 0);
}

// lois.pak is rewritten and touched, index.pak deleted and arrets.pak added, so the cache no
// longer matches the folder.
TEST_F(DiscoveryTest, ReplacedAddedAndDeletedPackagesRewriteTheCache) {
  LayOutCd(Cd());
  RecordingProgress first;
  Start(first);
  test::WritePak(Cd() / "lois.pak", {test::Collection("NEUF.DC3", "Neuf", "FR", "NEUF")});
  Touch(Cd() / "lois.pak");
  fs::remove(Cd() / "index.pak");
  test::WritePak(Cd() / "arrets.pak", {test::Collection("ARRETS.DC3", "Arrêts", "FR", "ARRETS")});

  RecordingProgress second;
  auto d = Start(second);
  EXPECT_EQ(second.maximums, std::vector<int32_t>{2});  // setup.pak and the new one
  EXPECT_EQ(second.steps, 1);
  EXPECT_EQ(Lines(*d), (std::vector<std::string>{"lois:", "    Neuf", "prog", "arrets:", "    Arrêts"}));

  // A maximum of 1 on the third start shows that the second start wrote a cache matching the new
  // set.
  RecordingProgress third;
  Start(third);
  EXPECT_EQ(third.maximums, std::vector<int32_t>{1});
}

// With write permission removed, new.pak still has to be read (maximum 2) and joins Paks, yet the
// cache bytes stay exactly as before.
TEST_F(DiscoveryTest, AReadOnlyCacheIsReadButNeverRewritten) {
  LayOutCd(Cd());
  RecordingProgress first;
  Start(first);
  const auto before = test::ReadHostFile(Cd() / "Setup.dat");
  fs::permissions(Cd() / "Setup.dat", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  test::WritePak(Cd() / "new.pak", {test::Collection("N.DC3", "N", "FR", "N")});

  RecordingProgress second;
  auto d = Start(second);
  EXPECT_EQ(second.maximums, std::vector<int32_t>{2});
  EXPECT_EQ(d->Paks.size(), 4u);
  EXPECT_EQ(test::ReadHostFile(Cd() / "Setup.dat"), before);
}

// Damaged forms: empty, three bytes, the first half, and eight copies each with one bit flipped in
// one of the first eight bytes. Each must read like a first start (maximum 4, four lines) and
// leave a cache equal byte for byte to the good one.
TEST_F(DiscoveryTest, ADamagedCacheIsDroppedAndWrittenAgain) {
  LayOutCd(Cd());
  RecordingProgress first;
  Start(first);
  const auto good = test::ReadHostFile(Cd() / "Setup.dat");
  std::vector<std::vector<uint8_t>> damaged = {{}, {1, 2, 3}, {good.begin(), good.begin() + long(good.size() / 2)}};
  for (size_t at = 0; at < 8; ++at) {
    damaged.push_back(good);
    damaged.back()[at] ^= 0x04;
  }
  for (const auto& bytes : damaged) {
    test::WriteHostFile(Cd() / "Setup.dat", bytes);
    RecordingProgress progress;
    auto d = Start(progress);
    EXPECT_EQ(progress.maximums, std::vector<int32_t>{4});
    EXPECT_EQ(Lines(*d).size(), 4u);
    EXPECT_EQ(test::ReadHostFile(Cd() / "Setup.dat"), good);
  }
}

// A flip inside the compressed records may still decode; whatever it turns
// into, start-up neither crashes nor reads past the data.
TEST_F(DiscoveryTest, AnyBitFlipInTheCacheIsSurvived) {
  LayOutCd(Cd());
  RecordingProgress first;
  Start(first);
  const auto good = test::ReadHostFile(Cd() / "Setup.dat");
  for (size_t at = 0; at < good.size(); ++at) {
    for (uint8_t bit : {0x01, 0x80}) {
      auto flipped = good;
      flipped[at] ^= bit;
      test::WriteHostFile(Cd() / "Setup.dat", flipped);
      RecordingProgress progress;
      auto d = Start(progress);
      EXPECT_LE(d->Paks.size(), 4u);
    }
  }
}

// A package holding only a program, added beside a genuine CD, before or
// after its cache was written: start-up stops and names both.
TEST_F(DiscoveryTest, ASecondProgramPackageIsRefused) {
  // The planted package is tried on a first start and after a warm start, since a cached listing
  // must not hide it.
  for (const bool cachedBeforePlanting : {false, true}) {
    SCOPED_TRACE(cachedBeforePlanting ? "added after the cache was written" : "first start");
    fs::remove_all(Cd());
    fs::create_directories(Cd());
    LayOutCd(Cd());
    RecordingProgress progress;
    if (cachedBeforePlanting) Start(progress);
    // Zzz.pak holds only a program file, making it a second program package beside prog.pak.
    test::WritePak(Cd() / "Zzz.pak", {{"ZARNO3.EXE", Bytes("MZ planted")}});

    PackageDiscovery d(services, "ZARNO 3");
    ASSERT_EQ(d.OpenMainPackage(), StartOutcome::Continue);
    try {
      d.OpenAdditionalPackages(progress);
      ADD_FAILURE() << "two program packages were accepted";
    } catch (const SetupError& refused) {
      // The message must name both packages, the source folder and the product.
      const std::string text = refused.what();
      EXPECT_NE(text.find("prog.pak"), std::string::npos) << text;
      EXPECT_NE(text.find("Zzz.pak"), std::string::npos) << text;
      EXPECT_NE(text.find("C:\\CD\\"), std::string::npos) << text;
      EXPECT_NE(text.find("ZARNO 3 CD holds exactly one"), std::string::npos) << text;
    }
  }
}

// With the program named Install.exe, Install.pak becomes the main package and the cache takes the
// program's name; setup.pak is then an ordinary additional package, last in listing order.
TEST_F(DiscoveryTest, APackageNamedLikeTheProgramIsTheMainOne) {
  LayOutCd(Cd());
  services.SetProgramPath("C:\\CD\\Install.exe");
  test::WritePak(Cd() / "Install.pak", {{"SETUP.INI", Bytes("[Fonts]\n")}});
  RecordingProgress progress;
  auto d = Start(progress);
  EXPECT_EQ(d->MainPak->FileName, "Install.pak");
  EXPECT_EQ(d->CachePath(), "C:\\CD\\Install.dat");
  EXPECT_EQ(d->Paks.size(), 4u);  // setup.pak is an additional package now
  EXPECT_EQ(d->Paks[3]->FileName, "setup.pak");
}

// No package sits beside the program; E is a CD-ROM but empty, so F is chosen, becomes the current
// folder and gets no cache file.
TEST_F(DiscoveryTest, TheFirstCdRomHoldingThePackageIsUsedWithoutCache) {
  services.SetProgramPath("C:\\Temp\\Setup.exe");
  LayOutCd(folder / "F");
  RecordingProgress progress;
  auto d = Start(progress);
  EXPECT_FALSE(d->FoundBesideProgram);
  EXPECT_EQ(d->SourceFolder, "F:\\");
  EXPECT_EQ(services.CurrentFolder(), "F:\\");
  EXPECT_EQ(d->Paks.size(), 3u);
  EXPECT_FALSE(fs::exists(folder / "F" / "setup.dat"));
}

// With no main package anywhere, start-up shows one error box built from the product name and
// ends. A main package that exists but holds nothing also ends, with a second box.
TEST_F(DiscoveryTest, NoPackageAnywhereShowsTheInsertDiscText) {
  services.SetProgramPath("C:\\Temp\\Setup.exe");
  PackageDiscovery d(services, "ZARNO 3");
  EXPECT_EQ(d.OpenMainPackage(), StartOutcome::EndProgram);
  ASSERT_EQ(services.ErrorBoxes.size(), 1u);
  EXPECT_EQ(services.ErrorBoxes[0], "Please Insert your ZARNO 3 CDROM\r\rInsérez SVP votre CD d'ZARNO 3");

  test::WritePak(Cd() / "setup.pak", {});
  services.SetProgramPath("C:\\CD\\Setup.exe");
  PackageDiscovery empty(services, "ZARNO 3");
  EXPECT_EQ(empty.OpenMainPackage(), StartOutcome::EndProgram);
  EXPECT_EQ(services.ErrorBoxes.size(), 2u);
}

}  // namespace
}  // namespace zarno
