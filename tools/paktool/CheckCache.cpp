/*
 * Checks the directory cache in a CD folder. A missing cache or one that does not decode is
 * reported and ends the check. Each record is reloaded through TPak's stream constructor, which
 * marks it damaged (ending the check) or stale. Finally every additional package found in the
 * folder must appear among the cached records, compared by UpperName.
 */
#include <set>

#include "CdCheck.h"
#include "InstallPak/DirectoryCache.h"
#include "System/HeapMemoryStream.h"
#include "ToolFiles.h"

namespace zarno::paktool {

void CheckCache(const CdFolder& cd, const std::string& cacheName, const std::vector<std::unique_ptr<TPak>>& paks,
                CdReport& report) {
  const std::string name = cd.Find(cacheName);
  if (name.empty())
    return report.Problem(cacheName, "missing; from a CD, start-up reads every package at each start (paktool scan writes it)");
  const auto payload = DecodeDirectoryCache(ReadWhole(cd.path + name));
  // At least four bytes are needed for the record count.
  if (!payload || payload->size() < 4) return report.Problem(name, "damaged; start-up ignores it");
  // Cache records name their packages relative to the folder, as start-up makes it the current one.
  Services().SetCurrentFolder(cd.path);
  THeapMemoryStream stream;
  stream.WriteBuffer(payload->data(), payload->size());
  stream.Seek(0);
  const int32_t records = int32_t(stream.ReadLe32());
  std::set<std::string> cached;
  for (int32_t r = 0; r < records; ++r) {
    TPak pak(Services(), stream, cd.path);
    // Returning here skips the remaining records and the check against the packages in the folder.
    if (pak.CacheDamaged) return report.Problem(name, "damaged; start-up ignores it");
    if (pak.CacheStale) report.Problem(name, "stale: " + pak.FileName + " changed since it was written (paktool scan)");
    cached.insert(pak.UpperName);
  }
  for (const auto& pak : paks)
    if (!cached.count(pak->UpperName))
      report.Problem(name, "stale: " + pak->FileName + " is not in it (paktool scan)");
}

}  // namespace zarno::paktool
