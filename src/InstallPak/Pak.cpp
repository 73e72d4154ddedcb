#include "InstallPak/Pak.h"

#include <algorithm>

#include "InstallPak/Lzo.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "System/ByteReader.h"
#include "System/Errors.h"

namespace zarno {

namespace {

constexpr size_t kCopyChunk = 262144;
// Enough bytes for one record more than the table holds, however long the names.
constexpr size_t kDirectoryReadLimit = (kMaxEntries + 1) * (kDirectoryRecordFixed + 255);

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string FilePart(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

TPak::TPak(SystemServices& services, const std::string& path, const OldDc3Report& report) : services_(services) {
  Entries.resize(1);
  ReadFile(path, report);
}

TPak::TPak(SystemServices& services, zarno::Stream& cache, const std::string& programFolder,
           const OldDc3Report& report)
    : services_(services) {
  Entries.resize(1);
  if (LoadFromCache(cache)) {
    if (services_.FileExists(FileName)) Stream = services_.OpenRead(FileName);
    return;
  }
  CacheStale = true;
  // A record that does not parse names no file we could trust.
  if (!CacheDamaged) ReadFile(programFolder + FileName, report);
}

void TPak::SetName(const std::string& fileName) {
  FileName = fileName;
  UpperName = FoldedName(fileName, kNameChars);
}

void TPak::NoteDamage(int32_t index, const std::string& what) {
  Damage.push_back(index > 0 ? "entry " + std::to_string(index) + " (" + Entry(index).Name + "): " + what : what);
}

void TPak::ReadFile(const std::string& path, const OldDc3Report& report) {
  SetName(FilePart(path));
  if (!services_.FileExists(path)) return;
  Stream = services_.OpenRead(path);
  FullTextOnly = true;
  ReadDirectory();
  for (int32_t i = 1; i <= Count; ++i) {
    if (Contains(Entry(i).Name, "ZARNO3.EXE"))
      HasProgram = true;
    else if (Contains(Entry(i).Name, ".DC3"))
      ReadCollectionInfo(i, path, report);
  }
}

void TPak::ReadDirectory() {
  const int64_t fileSize = Stream->Size();
  uint8_t word[4];
  if (Stream->Read(word, 4) != 4) return NoteDamage(0, "the file is shorter than its directory position");
  const uint32_t position = LoadLe32(word) ^ kDirectoryPositionMask;
  if (position < 4 || position > fileSize)
    return NoteDamage(0, "the directory position " + std::to_string(position) + " lies outside the file");

  std::vector<uint8_t> directory(size_t(std::min<int64_t>(fileSize - position, kDirectoryReadLimit)));
  Stream->Seek(position);
  Stream->ReadBuffer(directory.data(), directory.size());
  ByteReader records(directory.data(), directory.size());
  while (!records.AtEnd()) {
    if (Count == kMaxEntries)
      return NoteDamage(0, "more than 250 directory records; the first 250 are kept");
    const size_t left = records.Remaining();
    if (left < kDirectoryRecordFixed || left < kDirectoryRecordFixed + directory[records.Position() + 12])
      return NoteDamage(0, "directory record " + std::to_string(Count + 1) + " is cut short by the end of the file");
    PakEntry& e = Entries.emplace_back();
    ++Count;
    e.Offset = records.Le32() ^ kOffsetMask;
    e.StoredSize = records.Le32() ^ kStoredSizeMask;
    e.FileDate = DosDateTime(records.Le32() ^ kFileDateMask);
    const uint8_t nameLength = records.Byte();
    std::string name(reinterpret_cast<const char*>(records.Bytes(nameLength)), nameLength);
    for (char& c : name) c = char(c ^ kNameByteMask);
    e.Name = FoldedName(name, kNameChars);
    if (Contains(e.Name, ".FUL")) {
      e.IsFullText = true;
      e.FullTextName = e.Name.substr(0, std::min(e.Name.find('.'), kFullTextChars));
    } else {
      FullTextOnly = false;
    }
    if (!Fits(e.Offset, e.StoredSize, uint64_t(fileSize))) NoteDamage(Count, "its stored bytes lie outside the file");
  }
}

void TPak::SeekEntry(int32_t index, int64_t distance) {
  if (!Stream) throw SetupError("Stream read error");
  Stream->Seek(int64_t(Entry(index).Offset) + distance);
}

void TPak::ReadCollectionInfo(int32_t index, const std::string& path, const OldDc3Report& report) {
  try {
    uint8_t head[4];
    if (Entry(index).StoredSize < 4) return NoteDamage(index, "too short for a collection header");
    SeekEntry(index, 0);
    ReadBlock(index, head, 4);
    if (LoadLe16(head) != kDc3FormatMark) {
      if (report) report("BUG: ancienne version de DC3\r" + path);
      return;
    }
    if (!ReadInfoBlock(index, LoadLe16(head + 2))) NoteDamage(index, "its information block is missing or does not decode");
  } catch (const SetupError& error) {
    NoteDamage(index, error.what());
  }
}

// Reads the first information block of the collection's block table; false
// when the table or the block is unsound (the entry then has no information).
bool TPak::ReadInfoBlock(int32_t index, int64_t blocks) {
  const PakEntry& e = Entry(index);
  if (blocks == 0) return true;
  const uint64_t tableSize = uint64_t(kDc3BlockRecordSize) * uint64_t(blocks);
  if (!Fits(4, tableSize, e.StoredSize)) return false;
  std::vector<uint8_t> table(static_cast<size_t>(tableSize));
  SeekEntry(index, int64_t(e.StoredSize - tableSize));
  ReadBlock(index, table.data(), table.size());
  for (int64_t b = 0; b < blocks; ++b) {
    const uint8_t* record = table.data() + b * kDc3BlockRecordSize;
    if (record[12] != kDc3InfoBlockType) continue;
    const uint32_t position = LoadLe32(record), length = LoadLe32(record + 4), expected = LoadLe32(record + 27);
    if (!Fits(position, length, e.StoredSize)) return false;
    if (expected == 0 || expected > INT32_MAX || expected > LzoLargestOutput(length)) return false;
    std::vector<uint8_t> stored(static_cast<size_t>(length));
    std::string text(size_t(expected), '\0');
    SeekEntry(index, position);
    ReadBlock(index, stored.data(), stored.size());
    if (!Lzo1xDecompress(stored.data(), stored.size(), reinterpret_cast<uint8_t*>(text.data()), text.size()))
      return false;
    for (char& c : text) c = char(c ^ kInfoTextMask);
    SetInfo(index, text.substr(0, text.find('\0')));
    return true;
  }
  return true;
}

void TPak::SetInfo(int32_t index, std::string text) {
  PakEntry& e = Entry(index);
  e.InfoText = std::move(text);
  e.Info = std::make_unique<IniFile>(e.InfoText);
  std::string language = e.Info->ReadString("Info", "Langue");
  if (!language.empty()) Language = FoldedName(language, 2);
  e.FullTextName = FoldedName(e.Info->ReadString("Info", "FullTxt"), kFullTextChars);
}

int32_t TPak::FindEntry(const std::string& name) const {
  const std::string folded = UpperCaseName(name);
  for (int32_t i = 1; i <= Count; ++i)
    if (Entry(i).Name == folded) return i;
  return 0;
}

void TPak::ReadBlock(int32_t index, uint8_t* buffer, size_t count) {
  if (!Stream) throw SetupError("Stream read error");
  const int64_t distance = Stream->Position() - int64_t(Entry(index).Offset);
  Stream->ReadBuffer(buffer, count);
  ApplyEntryMask(buffer, count, uint64_t(distance));
}

int32_t TPak::CopyStored(int32_t index, zarno::Stream& destination, int32_t count) {
  std::vector<uint8_t> buffer(std::min<size_t>(kCopyChunk, size_t(std::max(count, 0))));
  for (int32_t left = count; left > 0;) {
    const size_t chunk = std::min<size_t>(size_t(left), kCopyChunk);
    ReadBlock(index, buffer.data(), chunk);
    destination.WriteBuffer(buffer.data(), chunk);
    left -= int32_t(chunk);
  }
  return count;
}

std::optional<std::string> TPak::TryExtractText(int32_t index) {
  if (index <= 0 || index > Count || !Stream) return std::nullopt;
  const PakEntry& e = Entry(index);
  try {
    if (e.StoredSize < 4 || !Fits(e.Offset, e.StoredSize, uint64_t(Stream->Size()))) return std::nullopt;
    const size_t size = size_t(e.StoredSize);
    std::unique_ptr<uint8_t[]> stored(new uint8_t[size]);  // filled by the read, so left uninitialised
    SeekEntry(index, 0);
    ReadBlock(index, stored.get(), size);
    const uint32_t length = LoadLe32(stored.get());
    if (length > LzoLargestOutput(size - 4)) return std::nullopt;
    std::string text(length, '\0');
    if (!Lzo1xDecompress(stored.get() + 4, size - 4, reinterpret_cast<uint8_t*>(text.data()), length))
      return std::nullopt;
    return text;
  } catch (const SetupError&) {
    return std::nullopt;
  }
}

std::unique_ptr<IniFile> TPak::ExtractIni(int32_t index) {
  std::string text = ExtractText(index);
  if (text.empty()) return nullptr;
  return std::make_unique<IniFile>(text);
}

std::unique_ptr<THeapMemoryStream> TPak::ExtractStream(int32_t index) {
  if (index == 0) return nullptr;
  const PakEntry& e = Entry(index);
  if (!Stream || !Fits(e.Offset, e.StoredSize, uint64_t(Stream->Size())))
    throw SetupError("Stream read error");
  auto stream = std::make_unique<THeapMemoryStream>();
  stream->SetSize(size_t(e.StoredSize));
  SeekEntry(index, 0);
  ReadBlock(index, stream->Memory(), size_t(e.StoredSize));
  stream->Seek(0);
  return stream;
}

}  // namespace zarno
