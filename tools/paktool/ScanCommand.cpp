#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "Discovery/PackageDiscovery.h"
#include "InstallMain/Selection.h"
#include "ToolFiles.h"

namespace zarno::paktool {

namespace {

struct CountingProgress : DiscoveryProgress {
  void SetMaximum(int32_t count) override { maximum = count; }
  void Step() override { ++opened; }
  int32_t maximum = 0, opened = 0;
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
  std::fprintf(stderr, "%zu additional packages, %d opened from their files; cache %s\n", discovery.Paks.size(),
               progress.opened, discovery.CachePath().c_str());
  return 0;
}

}  // namespace zarno::paktool
