// Opens any bytes as a package file and reads every entry the ways the setup does.
#include <algorithm>

#include "System/HeapMemoryStream.h"
#include "InstallPak/Pak.h"
#include "System/Errors.h"
#include "System/HostServices.h"
#include "support/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarno;
  const std::string& path = fuzz::FuzzFile(".pak");
  fuzz::WriteFuzzFile(path, data, size);
  HostServices services;
  TPak pak(services, path, [](const std::string&) {});
  THeapMemoryStream cache;
  pak.SaveToCache(cache);
  for (int32_t i = 1; i <= pak.Count; ++i) {
    pak.ExtractIni(i);
    try {
      THeapMemoryStream copy;
      pak.ExtractStream(i);
      pak.ExtractTo(i, copy);
    } catch (const SetupError&) {
    }
  }
  return 0;
}
