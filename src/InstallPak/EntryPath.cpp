#include "InstallPak/EntryPath.h"

namespace zarno {

bool StaysInsideDestination(std::string_view name) {
  if (name.empty() || name.find(':') != std::string_view::npos) return false;
  if (name.front() == '\\' || name.front() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // Windows drops trailing dots, so "..." climbs like "..".
    if (!part.empty() && part.find_first_not_of('.') == std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace zarno
