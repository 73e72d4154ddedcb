/*
 * Reads and writes one package's cache record as little-endian fields in a fixed order: entry
 * count, a 3-byte language field, file name, date and two flag bytes. Each entry then follows as
 * name, offset, stored size, date and info text. The reader checks counts and lengths against
 * limits or the stream's remaining bytes before allocating. A bad value raises SetupError or
 * StreamReadError instead of an oversized read.
 */
#include "InstallPak/CacheRecord.h"

#include <algorithm>

#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "System/Errors.h"

namespace zarno {

namespace {

constexpr const char* kDamagedRecord = "Damaged directory cache record";

std::string ReadBytes(Stream& stream, int64_t n) {
  // Checked before the string is allocated, so a large length in a short stream fails at once.
  if (n > stream.Size() - stream.Position()) throw StreamReadError();
  std::string bytes(size_t(n), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void WriteLenString(Stream& stream, const std::string& text) {
  stream.WriteLe32(uint32_t(text.size()));
  stream.WriteBuffer(text.data(), text.size());
}

std::string ReadLenString(Stream& stream) {
  // Lengths of 0x80000000 and above turn negative and, like zero, read as an empty string.
  const int32_t length = int32_t(stream.ReadLe32());
  return length <= 0 ? std::string() : ReadBytes(stream, length);
}

CacheRecord ReadCacheRecord(Stream& source) {
  CacheRecord record;
  const int32_t count = int32_t(source.ReadLe32());
  if (count < 0 || count > kMaxEntries) throw SetupError(kDamagedRecord);
  const std::string language = ReadBytes(source, 3);
  // The first byte is the character count (0 to 2), followed by two character bytes: "fr" is
  // stored as 2, 'f', 'r'.
  if (uint8_t(language[0]) > 2) throw SetupError(kDamagedRecord);
  record.language = language.substr(1, uint8_t(language[0]));
  record.fileName = ReadLenString(source);
  record.fileDate = DosDateTime(source.ReadLe32());
  const uint8_t hasProgram = source.ReadByte(), fullTextOnly = source.ReadByte();
  // Each flag byte must be exactly 0 or 1.
  if (hasProgram > 1 || fullTextOnly > 1) throw SetupError(kDamagedRecord);
  record.hasProgram = hasProgram, record.fullTextOnly = fullTextOnly;
  record.entries.resize(size_t(count));
  for (CacheEntryRecord& e : record.entries) {
    const uint8_t nameLength = source.ReadByte();
    if (nameLength > kNameChars) throw SetupError(kDamagedRecord);
    e.name = ReadBytes(source, nameLength);
    e.offset = source.ReadLe32();
    e.storedSize = source.ReadLe32();
    e.fileDate = DosDateTime(source.ReadLe32());
    e.infoText = ReadLenString(source);
  }
  return record;
}

void WriteCacheRecord(Stream& destination, const CacheRecord& record) {
  destination.WriteLe32(uint32_t(record.entries.size()));
  const std::string& lang = record.language;
  // Language texts are capped at two characters, and missing characters are written as 0.
  const uint8_t language[3] = {uint8_t(std::min<size_t>(lang.size(), 2)), uint8_t(lang.size() > 0 ? lang[0] : 0),
                               uint8_t(lang.size() > 1 ? lang[1] : 0)};
  destination.WriteBuffer(language, 3);
  WriteLenString(destination, record.fileName);
  destination.WriteLe32(uint32_t(record.fileDate));
  destination.WriteByte(record.hasProgram);
  destination.WriteByte(record.fullTextOnly);
  for (const CacheEntryRecord& e : record.entries) {
    // Longer names are cut to kNameChars, which keeps them within the reader's limit.
    destination.WriteByte(uint8_t(std::min(e.name.size(), kNameChars)));
    destination.WriteBuffer(e.name.data(), std::min(e.name.size(), kNameChars));
    destination.WriteLe32(e.offset);
    destination.WriteLe32(e.storedSize);
    destination.WriteLe32(uint32_t(e.fileDate));
    WriteLenString(destination, e.infoText);
  }
}

}  // namespace zarno
