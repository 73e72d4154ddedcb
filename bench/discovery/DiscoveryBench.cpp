// Start-up over a folder of 100 packages of 250 collections each: cold (no
// directory cache) against warm (cache valid).
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Discovery/PackageDiscovery.h"
#include "InstallPak/DirectoryCache.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace zarno;

namespace {

constexpr int kPackages = 100;
constexpr int kCollections = 250;

struct NoProgress : DiscoveryProgress {
  void SetMaximum(int32_t) override {}
  void Step() override {}
};

// The time to open the folder, not counting the packages' release at the end.
double OpenFolder(HostServices& services) {
  PackageDiscovery discovery(services, "ZARNO 3");
  auto start = std::chrono::steady_clock::now();
  discovery.OpenMainPackage();
  NoProgress progress;
  discovery.OpenAdditionalPackages(progress);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  test::TempFolder folder;
  test::WritePak(folder / "setup.pak", {{"SETUP.INI", test::Bytes("[Fonts]\n")}});
  for (int p = 0; p < kPackages; ++p) {
    std::vector<test::TestEntry> entries;
    for (int c = 0; c < kCollections; ++c) {
      const std::string name = "C" + std::to_string(p) + "_" + std::to_string(c);
      entries.push_back(test::Collection(name + ".DC3", "Collection " + name, "FR", name));
    }
    test::WritePak(folder / ("group" + std::to_string(p) + ".pak"), entries);
  }
  HostServices services;
  services.MapDrive('D', folder.Path());
  services.SetProgramPath("D:\\Setup.exe");

  const double cold = OpenFolder(services);
  const auto cacheSize = fs::file_size(folder / "Setup.dat");
  double warm = 1e9;
  for (int run = 0; run < 5; ++run) warm = std::min(warm, OpenFolder(services));

  // What the warm start cannot avoid: reading and decoding the one cache file.
  auto start = std::chrono::steady_clock::now();
  auto file = services.OpenRead("D:\\Setup.dat");
  std::vector<uint8_t> bytes(size_t(file->Size()));
  file->ReadBuffer(bytes.data(), bytes.size());
  DecodeDirectoryCache(std::move(bytes));
  const double cacheOnly = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("%d packages of %d collections, cache file %.1f KB\n", kPackages, kCollections, double(cacheSize) / 1e3);
  std::printf("  cold start (every package read)   %8.1f ms\n", cold * 1e3);
  std::printf("  warm start (directory cache)      %8.1f ms\n", warm * 1e3);
  std::printf("  reading and decoding the cache    %8.1f ms (%.0f%% of the warm start)\n", cacheOnly * 1e3,
              100 * cacheOnly / warm);
  std::printf("ratio cold/warm %.1f (aim 20 or more)\n", cold / warm);
  return 0;
}
