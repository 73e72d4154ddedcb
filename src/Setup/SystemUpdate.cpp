#include "Setup/SystemUpdate.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "System/Errors.h"

namespace zarno {
namespace {

// A name nobody can create in advance; a clash only costs another try.
constexpr int kFolderAttempts = 8;

std::string RandomFolderName() {
  std::random_device random;
  char name[32];
  std::snprintf(name, sizeof name, "ZarnoUpdate%08X%08X", unsigned(random()), unsigned(random()));
  return name;
}

bool Holds(Stream& file, const uint8_t* bytes, size_t size) {
  if (file.Size() != int64_t(size)) return false;
  std::vector<uint8_t> read(size);
  file.Seek(0);
  file.ReadBuffer(read.data(), size);
  return std::equal(read.begin(), read.end(), bytes);
}

}  // namespace

SavedSystemUpdate SaveSystemUpdate(SystemServices& services, TPak& mainPak, int32_t index,
                                   const std::string& tempFolder) {
  std::string base = tempFolder;
  if (!base.empty() && base.back() != '\\') base += '\\';
  const auto content = mainPak.ExtractStream(index);
  const uint8_t* bytes = content ? content->Memory() : nullptr;
  const size_t size = content ? size_t(content->Size()) : 0;
  for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
    // Creating the folder ourselves is what makes it private: an existing one is passed over.
    const std::string folder = base + RandomFolderName() + "\\";
    if (!services.CreateFolder(folder)) continue;
    const std::string path = folder + kSystemUpdateEntry;
    if (auto file = services.CreateNewFile(path); size > 0) file->WriteBuffer(bytes, size);
    // A program cannot be started while its file is open for writing, so the
    // file is held open for reading only, which refuses writers and deleters;
    // what someone did in the moment between is seen in its content.
    SavedSystemUpdate saved{path, services.OpenRead(path)};
    if (!Holds(*saved.held, bytes, size))
      throw SetupError("The system update \"" + path + "\" was changed by another program before it could start.");
    return saved;
  }
  throw SetupError("Cannot create a folder for the system update in " + base);
}

}  // namespace zarno
