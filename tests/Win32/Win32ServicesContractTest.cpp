// The services contract over the real Win32 calls, in a fresh folder of the
// system's temporary folder.
#include "support/ServicesContract.h"
#include "support/TempFolder.h"
#include "Win32/Win32Services.h"

namespace zarno::test {

class Win32Place : public ServicesPlace {
 public:
  SystemServices& Services() override { return services_; }
  std::string Folder() override { return temp_.Path().string() + "\\"; }
  std::filesystem::path HostPath(const std::string& path) override { return path; }

 private:
  TempFolder temp_;
  win32::Win32Services services_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ServicesContract, Win32Place);

}  // namespace zarno::test
