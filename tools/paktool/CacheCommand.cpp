/*
 * Prints the contents of a directory cache file. The decoded payload begins with a 32-bit
 * little-endian package count, followed by one record per package that ReadCacheRecord reads in
 * turn, each listing its entries. The file is refused if it does not decode to its announced
 * length or if bytes remain after the last record.
 */
#include <cstdio>

#include "Commands.h"
#include "InstallPak/CacheRecord.h"
#include "InstallPak/DirectoryCache.h"
#include "System/HeapMemoryStream.h"
#include "System/DosDate.h"
#include "ToolFiles.h"

namespace zarno::paktool {

int RunCache(const Args& args) {
  if (args.size() != 1) throw UsageError("one cache file is needed");
  // Null when the decoded length differs from the header's.
  auto payload = DecodeDirectoryCache(ReadWhole(args[0]));
  if (!payload) throw std::runtime_error(args[0] + ": does not decode to the length its header announces");
  // Copied into a memory stream and rewound so the record readers can read it from the start.
  THeapMemoryStream stream;
  stream.WriteBuffer(payload->data(), payload->size());
  stream.Seek(0);
  const int32_t packages = int32_t(stream.ReadLe32());
  std::printf("%s: %d packages\n", args[0].c_str(), packages);
  for (int32_t p = 0; p < packages; ++p) {
    CacheRecord r = ReadCacheRecord(stream);
    std::printf("%s: %zu entries, dated %s, language '%s'%s%s\n", r.fileName.c_str(), r.entries.size(),
                r.fileDate == kNoFile ? "(missing)" : FormatDosDate(r.fileDate).c_str(), r.language.c_str(),
                r.hasProgram ? ", program group" : "", r.fullTextOnly ? ", full-text indexes only" : "");
    for (const CacheEntryRecord& e : r.entries)
      std::printf("  %-40s %10u %10u  %s%s\n", e.name.c_str(), e.offset, e.storedSize,
                  FormatDosDate(e.fileDate).c_str(), e.infoText.empty() ? "" : "  (information text)");
  }
  // The records must end exactly at the end of the payload.
  if (stream.Position() != stream.Size()) throw std::runtime_error(args[0] + ": bytes follow the last record");
  return 0;
}

}  // namespace zarno::paktool
