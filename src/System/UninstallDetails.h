#pragma once
// What Add/Remove Programs shows of an installation beside its name.
#include <cstdint>
#include <string>

namespace zarno {

struct UninstallDetails {
  std::string displayIcon;
  std::string publisher;
  std::string displayVersion;  // left out when empty
  uint32_t estimatedSizeKiB = 0;
};

}  // namespace zarno
