#include "Setup/SystemUpdate.h"

#include "System/Errors.h"

namespace zarno {

std::string SaveSystemUpdate(SystemServices& services, TPak& mainPak, int32_t index, const std::string& tempFolder) {
  std::string base = tempFolder;
  if (!base.empty() && base.back() != '\\') base += '\\';
  // Creating the folder ourselves is what makes it private: an existing one is passed over.
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const std::string folder = base + "ZarnoUpdate" + std::to_string(attempt) + "\\";
    if (!services.CreateFolder(folder)) continue;
    const std::string path = folder + kSystemUpdateEntry;
    auto content = mainPak.ExtractStream(index);
    auto file = services.CreateFile(path);
    if (content) file->WriteBuffer(content->Memory(), size_t(content->Size()));
    return path;
  }
  throw SetupError("Cannot create a folder for the system update in " + base);
}

}  // namespace zarno
