// A package's record in the directory cache.
#include "InstallPak/CacheRecord.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/Pak.h"
#include "System/Errors.h"

namespace zarno {

void TPak::SaveToCache(zarno::Stream& destination) const {
  CacheRecord record{Language, FileName, services_.FileDate(FileName), HasProgram, FullTextOnly, {}};
  for (int32_t i = 1; i <= Count; ++i) {
    const PakEntry& e = Entry(i);
    record.entries.push_back({e.Name, e.Offset, e.StoredSize, e.FileDate, e.InfoText});
  }
  WriteCacheRecord(destination, record);
}

bool TPak::LoadFromCache(zarno::Stream& source) {
  CacheRecord record;
  try {
    record = ReadCacheRecord(source);
  } catch (const SetupError&) {
    CacheDamaged = true;
    return false;
  }
  SetName(record.fileName);
  if (record.fileDate != services_.FileDate(FileName)) return false;

  Count = int32_t(record.entries.size());
  Language = record.language;
  HasProgram = record.hasProgram;
  FullTextOnly = record.fullTextOnly;
  Entries.reserve(record.entries.size() + 1);
  for (CacheEntryRecord& r : record.entries) {
    PakEntry& e = Entries.emplace_back();
    e.Name = std::move(r.name);
    e.Offset = r.offset;
    e.StoredSize = r.storedSize;
    e.FileDate = r.fileDate;
    MarkFullText(e);
    if (r.infoText.empty()) continue;
    e.InfoText = std::move(r.infoText);
    e.FullTextName = FoldedName(IniValue(e.InfoText, "Info", "FullTxt"), kFullTextChars);
  }
  return true;
}

}  // namespace zarno
