// Decodes any bytes as a directory cache file, then restores its records.
#include "InstallPak/DirectoryCache.h"
#include "System/HeapMemoryStream.h"
#include "InstallPak/Pak.h"
#include "System/HostServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarno;
  HostServices services;
  // The bytes serve both as a whole cache file and as a bare payload.
  auto payload = DecodeDirectoryCache(std::vector<uint8_t>(data, data + size));
  THeapMemoryStream stream;
  if (payload)
    stream.WriteBuffer(payload->data(), payload->size());
  else
    stream.WriteBuffer(data, size);
  stream.Seek(0);
  for (int record = 0; record < 8 && stream.Position() < stream.Size(); ++record) {
    TPak pak(services, stream, "/nonexistent/");
    if (pak.CacheDamaged) break;
  }
  return 0;
}
