// A package's record in the directory cache.
#include <algorithm>
#include <string_view>

#include "InstallPak/CacheRecord.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/Pak.h"
#include "System/ByteReader.h"
#include "System/Errors.h"

namespace zarno {

namespace {

// A bare file name ending in ".pak": no folder, drive, share or wildcard can be named.
bool IsBarePackageName(const std::string& name) {
  const auto refused = [](char c) {
    return uint8_t(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  };
  if (std::any_of(name.begin(), name.end(), refused)) return false;
  const std::string folded = UpperCaseName(name);
  return folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".PAK") == 0;
}

// Whether the folder's listing holds a file of that name: a device or a folder never does.
bool ListedAsFile(SystemServices& services, const std::string& folder, const std::string& name) {
  for (const FolderItem& item : services.ListFolder(folder + name))
    if (!(item.attributes & kAttrDirectory) && UpperCaseName(item.name) == UpperCaseName(name)) return true;
  return false;
}

}  // namespace

TPak::TPak(SystemServices& services, zarno::Stream& cache, const std::string& programFolder,
           const OldDc3Report& report)
    : services_(services) {
  Entries.resize(1);
  if (LoadFromCache(cache)) return;
  CacheStale = true;
  // A record that does not parse, or names no package file there, names no file we could trust.
  if (!CacheDamaged && ListedAsFile(services_, programFolder, FileName)) ReadFile(programFolder + FileName, report);
}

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
  // The record names the file that is opened: only a package beside us may be.
  if (!IsBarePackageName(record.fileName)) {
    CacheDamaged = true;
    return false;
  }
  SetName(record.fileName);
  if (!ListedAsFile(services_, "", FileName) || record.fileDate != services_.FileDate(FileName)) return false;
  try {
    stream_ = services_.OpenRead(FileName);
  } catch (const SetupError&) {
    return false;
  }
  const int64_t fileSize = stream_->Size();
  const auto inside = [fileSize](const CacheEntryRecord& r) { return Fits(r.offset, r.storedSize, uint64_t(fileSize)); };
  // Entries are read from the file as the record places them; one outside it means the file is the truth.
  if (!std::all_of(record.entries.begin(), record.entries.end(), inside)) {
    stream_.reset();
    return false;
  }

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
