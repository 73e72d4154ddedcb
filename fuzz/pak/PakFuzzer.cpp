// Opens any bytes as a package file and reads every entry the ways the setup does.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "InstallPak/HeapMemoryStream.h"
#include "InstallPak/Pak.h"
#include "System/Errors.h"
#include "System/HostServices.h"

namespace {

const std::string& FuzzFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("pak-fuzz-" + std::to_string(getpid()) + ".pak")).string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarno;
  if (std::FILE* f = std::fopen(FuzzFile().c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  HostServices services;
  TPak pak(services, FuzzFile(), [](const std::string&) {});
  THeapMemoryStream cache;
  pak.SaveToCache(cache);
  for (int32_t i = 1; i <= pak.Count; ++i) {
    pak.ExtractIni(i);
    try {
      THeapMemoryStream copy;
      pak.ExtractStream(i);
      pak.Stream->Seek(uint32_t(pak.Entry(i).Offset));
      pak.CopyStored(i, copy, std::min<int32_t>(pak.Entry(i).StoredSize, 1 << 20));
    } catch (const SetupError&) {
    }
  }
  return 0;
}
