#pragma once
// Start-up's search for packages: the main package beside the program or on
// a CD-ROM, and every additional package of its folder through the directory
// cache.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "InstallPak/Pak.h"
#include "System/SystemServices.h"

namespace zarno {

// Reports of OpenAdditionalPackages: once the number of package files that
// must be opened from their files, then one step before each is opened.
class DiscoveryProgress {
 public:
  virtual ~DiscoveryProgress() = default;
  virtual void SetMaximum(int32_t count) = 0;
  virtual void Step() = 0;
};

enum class StartOutcome { Continue, EndProgram };

// What opening the additional packages did with the directory cache. Start-up
// passes over a cache it cannot write; the package tool reports it.
enum class CacheOutcome { UpToDate, Written, NotWritten };

class PackageDiscovery {
 public:
  PackageDiscovery(SystemServices& services, std::string productTitle, OldDc3Report report = {});

  // Finds and opens the main package and makes its folder the current one;
  // shows the insert-disc message and asks to end the program when there is none.
  StartOutcome OpenMainPackage();
  // Raises a SetupError naming the packages when more than one holds the program.
  void OpenAdditionalPackages(DiscoveryProgress& progress);

  std::string SourceFolder;  // with a trailing backslash
  std::unique_ptr<TPak> MainPak;
  std::vector<std::unique_ptr<TPak>> Paks;
  bool FoundBesideProgram = false;
  CacheOutcome Cache = CacheOutcome::UpToDate;

  std::string InsertDiscText() const;
  std::string CachePath() const;

 private:
  std::string FindMainPackage();
  int32_t RestoreFromCache();  // the number of packages restored
  void WriteCache();
  std::vector<std::string> ProgramPackageNames() const;
  void RefuseSeveralProgramPackages() const;

  SystemServices& services_;
  std::string productTitle_;
  OldDc3Report report_;
  std::string mainPath_;
  bool cacheNeedsWriting_ = false;
};

}  // namespace zarno
