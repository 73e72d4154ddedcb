#pragma once
// Start-up's view of package discovery: the main package, then the
// additional ones, reported through callbacks and handed over to the wizard.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstallPak/Pak.h"
#include "System/SystemServices.h"

namespace zarno {

class PackageDiscovery;

class PackageOpener {
 public:
  PackageOpener(SystemServices& services, std::string productTitle, OldDc3Report report = {});
  ~PackageOpener();

  // False when there is no main package: the insert-disc message has been
  // shown and the program ends.
  bool OpenMainPackage();
  const std::string& SourceFolder() const;
  TPak& MainPak();
  // Reports the number of packages to open, then one step before each.
  void OpenAdditionalPackages(const std::function<void(int32_t)>& setMaximum, const std::function<void()>& step);

  std::unique_ptr<TPak> TakeMainPak();
  std::vector<std::unique_ptr<TPak>> TakePaks();

 private:
  std::unique_ptr<PackageDiscovery> discovery_;
};

}  // namespace zarno
