// Start-up over a folder of packages, cold (no directory cache) against warm
// (cache valid): wall-clock time with the files in the page cache, and what
// the reads would cost on a CD-ROM, where every head move takes ~100 ms.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Discovery/PackageDiscovery.h"
#include "support/CountingServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace zarno;

namespace {

// Discards progress calls, so nothing spent on showing progress enters the timings.
struct NoProgress : DiscoveryProgress {
  void SetMaximum(int32_t) override {}
  void Step() override {}
};

// One start's wall-clock time with two sets of read counts.
struct StartCost {
  double seconds = 0;
  test::ReadCounts packages;  // the additional packages
  test::ReadCounts all;       // every file, the main package and the cache included
};

// The time to open the folder, not counting the packages' release at the end.
StartCost OpenFolder(test::CountingServices& services) {
  // Reset first, so the counts cover only this start.
  services.Reset();
  // The main package is opened before the additional ones, and both steps fall inside the timed
  // span.
  PackageDiscovery discovery(services, "ZARNO 3");
  const auto start = std::chrono::steady_clock::now();
  discovery.OpenMainPackage();
  NoProgress progress;
  discovery.OpenAdditionalPackages(progress);
  StartCost cost;
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Totals with a filter keeps only the paths containing "GROUP", taken as the additional
  // packages. Without a filter it counts every file.
  cost.packages = services.Totals([](const std::string& path) { return path.find("GROUP") != std::string::npos; });
  cost.all = services.Totals();
  return cost;
}

// Writes one setup.pak holding a minimal SETUP.INI, and `packages` files named group<p>.pak, each
// with `collections` entries named C<p>_<c>.DC3. The first call to Measure lays out 100 × 250 =
// 25,000 collections.
void LayOut(const fs::path& folder, int packages, int collections) {
  test::WritePak(folder / "setup.pak", {{"SETUP.INI", test::Bytes("[Fonts]\n")}});
  for (int p = 0; p < packages; ++p) {
    std::vector<test::TestEntry> entries;
    for (int c = 0; c < collections; ++c) {
      const std::string name = "C" + std::to_string(p) + "_" + std::to_string(c);
      entries.push_back(test::Collection(name + ".DC3", "Collection " + name, "FR", name));
    }
    test::WritePak(folder / ("group" + std::to_string(p) + ".pak"), entries);
  }
}

void PrintCost(const char* label, const StartCost& cost) {
  std::printf("  %-5s %9.1f ms  packages: %5lld opens %7lld seeks %7lld reads %10lld bytes  "
              "all files: %7lld seeks %10lld bytes  CD %9.1f s\n",
              label, cost.seconds * 1e3, (long long)cost.packages.opens, (long long)cost.packages.seeks,
              (long long)cost.packages.reads, (long long)cost.packages.bytes, (long long)cost.all.seeks,
              (long long)cost.all.bytes, test::ModelledCdSeconds(cost.all));
}

void Measure(int packages, int collections) {
  test::TempFolder folder;
  LayOut(folder.Path(), packages, collections);
  test::CountingServices services;
  // Drive D maps to the folder and the program runs from D:\Setup.exe, so the start reads its
  // packages from the folder.
  services.MapDrive('D', folder.Path());
  services.SetProgramPath("D:\\Setup.exe");

  StartCost cold;
  // Starts far above any real time, so the first run always replaces it.
  cold.seconds = 1e9;
  for (int run = 0; run < 3; ++run) {
    // Setup.dat is deleted before each cold run, so each one finds no cache. The last cold run
    // leaves one behind, which the warm runs then use and whose size is printed.
    fs::remove(folder / "Setup.dat");
    if (StartCost c = OpenFolder(services); c.seconds < cold.seconds) cold = c;
  }
  const auto cacheSize = fs::file_size(folder / "Setup.dat");
  StartCost warm;
  warm.seconds = 1e9;
  for (int run = 0; run < 5; ++run)
    if (StartCost c = OpenFolder(services); c.seconds < warm.seconds) warm = c;

  std::printf("%d packages of %d collections, cache file %.1f KB (best of 3 cold, 5 warm runs)\n", packages,
              collections, double(cacheSize) / 1e3);
  PrintCost("cold", cold);
  PrintCost("warm", warm);
  // Both ratios divide cold by warm: the wall-clock times, and the CD times modelled from the
  // counts over all files.
  std::printf("  ratio cold/warm: wall clock %.1f (aim 10 or more), modelled CD %.0f (aim 100 or more)\n",
              cold.seconds / warm.seconds, test::ModelledCdSeconds(cold.all) / test::ModelledCdSeconds(warm.all));
}

}  // namespace

int main() {
  std::printf("Modelled CD-ROM: 100 ms per head move, 3.6 MB/s\n");
  Measure(100, 250);
  Measure(10, 30);
  return 0;
}
