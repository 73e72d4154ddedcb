/*
 * Wraps PackageDiscovery for start-up: it forwards the opening of the main and additional
 * packages, exposes the source folder and main package, and lets the caller move the packages out.
 * MainPak dereferences the held package, so it needs OpenMainPackage to have succeeded and must
 * come before TakeMainPak.
 */
#include "Setup/PackageOpener.h"

#include "Discovery/PackageDiscovery.h"

namespace zarno {
namespace {

// Keeps references to the caller's functions, so it lives only for one OpenAdditionalPackages
// call.
class CallbackProgress : public DiscoveryProgress {
 public:
  CallbackProgress(const std::function<void(int32_t)>& setMaximum, const std::function<void()>& step)
      : setMaximum_(setMaximum), step_(step) {}
  void SetMaximum(int32_t count) override { setMaximum_(count); }
  void Step() override { step_(); }

 private:
  const std::function<void(int32_t)>& setMaximum_;
  const std::function<void()>& step_;
};

}  // namespace

PackageOpener::PackageOpener(SystemServices& services, std::string productTitle, OldDc3Report report)
    : discovery_(std::make_unique<PackageDiscovery>(services, std::move(productTitle), std::move(report))) {}

PackageOpener::~PackageOpener() = default;

// Only the Continue outcome counts as success.
bool PackageOpener::OpenMainPackage() { return discovery_->OpenMainPackage() == StartOutcome::Continue; }

const std::string& PackageOpener::SourceFolder() const { return discovery_->SourceFolder; }

TPak& PackageOpener::MainPak() { return *discovery_->MainPak; }

void PackageOpener::OpenAdditionalPackages(const std::function<void(int32_t)>& setMaximum,
                                           const std::function<void()>& step) {
  CallbackProgress progress(setMaximum, step);
  discovery_->OpenAdditionalPackages(progress);
}

std::unique_ptr<TPak> PackageOpener::TakeMainPak() { return std::move(discovery_->MainPak); }

std::vector<std::unique_ptr<TPak>> PackageOpener::TakePaks() { return std::move(discovery_->Paks); }

}  // namespace zarno
