/*
 * Implements scan: repeats start-up's discovery on a folder by placing the setup program's path
 * there. It opens the main package and then the others, and prints the group list. It then reports
 * how many packages came from the directory cache and whether the cache could be written. Messages
 * from discovery go to stderr through the callback.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "Discovery/PackageDiscovery.h"
#include "InstallMain/Selection.h"
#include "ToolFiles.h"

namespace zarno::paktool {

namespace {

// Counts each Step call; RunScan takes that count as the number of packages read from their files.
struct CountingProgress : DiscoveryProgress {
  void SetMaximum(int32_t) override {}
  void Step() override { ++opened; }
  int32_t opened = 0;
};

}  // namespace

int RunScan(const Args& args) {
  if (args.size() != 1) throw UsageError("one package folder is needed");
  if (!Services().FolderExists(args[0])) throw std::runtime_error(args[0] + ": no such folder");
  // Start-up looks for its packages beside the program, whose path is absolute.
  const std::string folder = (std::filesystem::absolute(args[0]) / "").string();
  Services().SetProgramPath(folder + "Setup.exe");
  PackageDiscovery discovery(Services(), "ZARNO 3", [](const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
  });
  if (discovery.OpenMainPackage() == StartOutcome::EndProgram)
    throw std::runtime_error(folder + ": no setup.pak with entries in this folder");
  CountingProgress progress;
  discovery.OpenAdditionalPackages(progress);
  for (const GroupLine& line : MakeGroupLines(discovery.Paks)) std::printf("%s\n", line.text.c_str());

  // A package whose file changed is re-read while its cache record is restored.
  const auto reread = std::count_if(discovery.Paks.begin(), discovery.Paks.end(), [](const auto& p) { return p->CacheStale; });
  // Packages neither counted by Step nor stale are taken to be restored from the cache: 10
  // packages, 3 steps and 1 stale give 6.
  const auto restored = int32_t(discovery.Paks.size()) - progress.opened - int32_t(reread);
  std::fprintf(stderr, "%zu additional packages: %d from the cache, %d re-read as their file changed, %d opened\n",
               discovery.Paks.size(), restored, int32_t(reread), progress.opened);
  const std::string cache = discovery.CachePath();
  switch (discovery.Cache) {
    case CacheOutcome::UpToDate: std::fprintf(stderr, "cache %s is up to date\n", cache.c_str()); break;
    case CacheOutcome::Written: std::fprintf(stderr, "cache %s written\n", cache.c_str()); break;
    case CacheOutcome::NotWritten:
      // The group list has already been printed when a cache that cannot be written makes the
      // command exit 1.
      throw std::runtime_error(cache + ": cannot write the cache (read-only file or folder?); start-up will read every package from its file");
  }
  return 0;
}

}  // namespace zarno::paktool
