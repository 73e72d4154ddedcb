#pragma once
// Host file access for the package tool, through the same services the setup uses.
#include <string>
#include <vector>

#include "System/HostServices.h"

namespace zarno::paktool {

HostServices& Services();
std::vector<uint8_t> ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zarno::paktool
