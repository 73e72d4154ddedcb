#pragma once
// One package's record in the directory cache, as bytes say it, before
// anything is checked against the package file.
#include <cstdint>
#include <string>
#include <vector>

#include "System/Stream.h"
#include "System/SystemServices.h"

namespace zarno {

struct CacheEntryRecord {
  std::string name;  // folded, at most 127 characters
  uint32_t offset = 0;
  uint32_t storedSize = 0;
  DosDateTime fileDate = 0;
  std::string infoText;
};

struct CacheRecord {
  std::string language;  // at most 2 characters
  std::string fileName;
  DosDateTime fileDate = kNoFile;  // of the package file when the record was made
  bool hasProgram = false;
  bool fullTextOnly = false;
  std::vector<CacheEntryRecord> entries;
};

// Raises SetupError when the record does not parse within the stream's bytes.
CacheRecord ReadCacheRecord(Stream& source);
void WriteCacheRecord(Stream& destination, const CacheRecord& record);

void WriteLenString(Stream& stream, const std::string& text);
// Raises "Stream read error" when the length runs past the stream's end.
std::string ReadLenString(Stream& stream);

}  // namespace zarno
