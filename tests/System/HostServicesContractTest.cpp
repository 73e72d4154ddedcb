// The services contract over the host services, drive C: being a fresh folder.
#include "System/HostServices.h"
#include "support/ServicesContract.h"
#include "support/TempFolder.h"

namespace zarno::test {

class HostPlace : public ServicesPlace {
 public:
  HostPlace() {
    services_.MapDrive('C', temp_.Path());
    services_.CreateFolder(Folder());
  }
  SystemServices& Services() override { return services_; }
  std::string Folder() override { return "C:\\Work\\"; }
  std::filesystem::path HostPath(const std::string& path) override { return services_.HostPath(path); }

 private:
  TempFolder temp_;
  HostServices services_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Host, ServicesContract, HostPlace);

}  // namespace zarno::test
