#include "InstallPak/CacheRecord.h"

#include <algorithm>

#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "System/Errors.h"

namespace zarno {

namespace {

constexpr const char* kDamagedRecord = "Damaged directory cache record";

std::string ReadBytes(Stream& stream, int64_t n) {
  if (n > stream.Size() - stream.Position()) throw SetupError("Stream read error");
  std::string bytes(size_t(n), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void WriteLenString(Stream& stream, const std::string& text) {
  stream.WriteValue<int32_t>(int32_t(text.size()));
  stream.WriteBuffer(text.data(), text.size());
}

std::string ReadLenString(Stream& stream) {
  const int32_t length = stream.ReadValue<int32_t>();
  return length <= 0 ? std::string() : ReadBytes(stream, length);
}

CacheRecord ReadCacheRecord(Stream& source) {
  CacheRecord record;
  const int32_t count = source.ReadValue<int32_t>();
  if (count < 0 || count > kMaxEntries) throw SetupError(kDamagedRecord);
  const std::string language = ReadBytes(source, 3);
  if (uint8_t(language[0]) > 2) throw SetupError(kDamagedRecord);
  record.language = language.substr(1, uint8_t(language[0]));
  record.fileName = ReadLenString(source);
  record.fileDate = source.ReadValue<int32_t>();
  const uint8_t hasProgram = source.ReadValue<uint8_t>(), fullTextOnly = source.ReadValue<uint8_t>();
  if (hasProgram > 1 || fullTextOnly > 1) throw SetupError(kDamagedRecord);
  record.hasProgram = hasProgram, record.fullTextOnly = fullTextOnly;
  record.entries.resize(size_t(count));
  for (CacheEntryRecord& e : record.entries) {
    const uint8_t nameLength = source.ReadValue<uint8_t>();
    if (nameLength > kNameChars) throw SetupError(kDamagedRecord);
    e.name = ReadBytes(source, nameLength);
    e.offset = source.ReadValue<int32_t>();
    e.storedSize = source.ReadValue<int32_t>();
    e.fileDate = source.ReadValue<int32_t>();
    e.infoText = ReadLenString(source);
  }
  return record;
}

void WriteCacheRecord(Stream& destination, const CacheRecord& record) {
  destination.WriteValue<int32_t>(int32_t(record.entries.size()));
  const std::string& lang = record.language;
  const uint8_t language[3] = {uint8_t(std::min<size_t>(lang.size(), 2)), uint8_t(lang.size() > 0 ? lang[0] : 0),
                               uint8_t(lang.size() > 1 ? lang[1] : 0)};
  destination.WriteBuffer(language, 3);
  WriteLenString(destination, record.fileName);
  destination.WriteValue<int32_t>(record.fileDate);
  destination.WriteValue<uint8_t>(record.hasProgram);
  destination.WriteValue<uint8_t>(record.fullTextOnly);
  for (const CacheEntryRecord& e : record.entries) {
    destination.WriteValue<uint8_t>(uint8_t(std::min(e.name.size(), kNameChars)));
    destination.WriteBuffer(e.name.data(), std::min(e.name.size(), kNameChars));
    destination.WriteValue<int32_t>(e.offset);
    destination.WriteValue<int32_t>(e.storedSize);
    destination.WriteValue<int32_t>(e.fileDate);
    WriteLenString(destination, e.infoText);
  }
}

}  // namespace zarno
