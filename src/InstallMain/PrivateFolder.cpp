/*
 * Creates the folders stem1 to stem1000 under the temporary folder in turn and returns the first
 * one that CreateFolder reports as made. A false result moves on to the next number.
 */
#include "InstallMain/PrivateFolder.h"

#include "System/Paths.h"
#include "System/Errors.h"
#include "System/SystemServices.h"

namespace zarno {

std::string CreatePrivateFolder(SystemServices& services, const std::string& tempFolder, const std::string& stem) {
  // An empty tempFolder gives relative names such as "stem1\".
  const std::string base = tempFolder.empty() ? tempFolder : WithTrailingBackslash(tempFolder);
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const std::string folder = base + stem + std::to_string(attempt) + "\\";
    if (services.CreateFolder(folder)) return folder;
  }
  throw SetupError("Cannot create a folder of our own in " + base);
}

}  // namespace zarno
