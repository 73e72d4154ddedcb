#pragma once
// A whole file in memory, read through the system services.
#include <cstdint>
#include <string>
#include <vector>

#include "System/SystemServices.h"

namespace zarno {

// Raises the services' open error, or "Stream read error".
std::vector<uint8_t> ReadWholeFile(SystemServices& services, const std::string& path);

}  // namespace zarno
