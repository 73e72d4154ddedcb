/*
 * Maps host paths to Wine's drive Z: and reads the CD folder from the environment, always ending
 * it with a backslash.
 */
#include "Scenarios.h"

#include <cstdlib>

namespace zarno::e2e {

std::string WindowsPathOfHost(const std::string& hostPath) {
  // Only absolute host paths are mapped: "/work/cds" becomes "Z:\work\cds". Empty or relative
  // paths come back as given.
  if (hostPath.empty() || hostPath[0] != '/') return hostPath;
  std::string path = "Z:" + hostPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string CdsFolder() {
  const char* folder = std::getenv("ZARNO_E2E_CDS");
  if (!folder || !*folder) return {};
  std::string path = WindowsPathOfHost(folder);
  // The trailing backslash lets Cd() append a variant name directly.
  if (path.back() != '\\') path += '\\';
  return path;
}

}  // namespace zarno::e2e
