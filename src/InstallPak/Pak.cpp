/*
 * Reads a package file: a masked word at its start gives the directory position, and each
 * directory record holds a masked offset, stored size, DOS date and name. ReadFile opens the file
 * and ReadDirectory keeps each record whose bytes lie inside it. Then every .DC3 entry gets its
 * information text decoded from the block table at its end. All entry reads go through ReadBlock,
 * which seeks the shared stream_ first and unmasks at the right phase. Problems found while
 * reading are collected in Damage; extraction instead throws PakDamage.
 */
#include "InstallPak/Pak.h"

#include <algorithm>

#include "InstallPak/EntryPath.h"
#include "InstallPak/Lzo.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "System/ByteReader.h"
#include "System/Errors.h"
#include "System/LengthBuffer.h"
#include "System/Paths.h"

namespace zarno {

namespace {

// Raw entries are copied 256 KiB at a time, so large ones never sit whole in memory.
constexpr size_t kCopyChunk = 262144;
// Enough bytes for one record more than the table holds, however long the names.
constexpr size_t kDirectoryReadLimit = (kMaxEntries + 1) * (kDirectoryRecordFixed + 255);

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

PakDamage::PakDamage(const TPak& pak, int32_t index, const std::string& reason)
    : SetupError("the entry \"" + pak.Entry(index).Name + "\" of package \"" + pak.FileName + "\": " + reason) {}

TPak::TPak(SystemServices& services, const std::string& path, const OldDc3Report& report) : services_(services) {
  // Slot 0 is the "no entry" element, so entries are numbered from 1 and Entries.size() stays at
  // Count + 1.
  Entries.resize(1);
  ReadFile(path, report);
}

// The package file and the cache derive the base name alike, so that a
// restored package matches its collections as the file would.
bool TPak::MarkFullText(PakEntry& e) {
  // A name containing ".FUL" anywhere counts. "LEX.FUL" gives FullTextName "LEX"; a longer base
  // keeps only its first 20 characters.
  e.IsFullText = Contains(e.Name, ".FUL");
  if (e.IsFullText) e.FullTextName = e.Name.substr(0, std::min(e.Name.find('.'), kFullTextChars));
  return e.IsFullText;
}

void TPak::SetName(const std::string& fileName) {
  FileName = fileName;
  UpperName = FoldedName(fileName, kNameChars);
}

void TPak::NoteDamage(int32_t index, const std::string& what) {
  // Index 0 is used for file-level problems, which get no entry prefix.
  Damage.push_back(index > 0 ? "entry " + std::to_string(index) + " (" + Entry(index).Name + "): " + what : what);
}

void TPak::ReadFile(const std::string& path, const OldDc3Report& report) {
  SetName(FilePart(path));
  // A missing file leaves stream_ null and Count 0, so IsOpen is false.
  if (!services_.FileExists(path)) return;
  stream_ = services_.OpenRead(path);
  // ReadDirectory clears this on the first kept entry that is not a full-text index, so a package
  // with no kept entries stays true.
  FullTextOnly = true;
  ReadDirectory();
  // Runs only after the whole directory is read, because ReadCollectionInfo reads entries through
  // the stream.
  for (int32_t i = 1; i <= Count; ++i) {
    if (Contains(Entry(i).Name, "ZARNO3.EXE"))
      HasProgram = true;
    else if (Contains(Entry(i).Name, ".DC3"))
      ReadCollectionInfo(i, path, report);
  }
}

void TPak::ReadDirectory() {
  const int64_t fileSize = stream_->Size();
  uint8_t word[4];
  if (stream_->Read(word, 4) != 4) return NoteDamage(0, "the file is shorter than its directory position");
  const uint32_t position = LoadLe32(word) ^ kDirectoryPositionMask;
  // Below 4, the directory would overlap this word; past the end, it cannot exist. Either way the
  // package stays empty.
  if (position < 4 || position > fileSize)
    return NoteDamage(0, "the directory position " + std::to_string(position) + " lies outside the file");

  // The read stops at the file end and never takes more than one record beyond kMaxEntries, so a
  // damaged position cannot demand a huge buffer.
  std::vector<uint8_t> directory(size_t(std::min<int64_t>(fileSize - position, kDirectoryReadLimit)));
  stream_->Seek(position);
  stream_->ReadBuffer(directory.data(), directory.size());
  ByteReader records(directory.data(), directory.size());
  while (!records.AtEnd()) {
    if (Count == kMaxEntries)
      return NoteDamage(0, "more than 250 directory records; the first 250 are kept");
    const size_t left = records.Remaining();
    // Checking the fixed part first keeps byte 12, the record's name length, inside the buffer.
    // The name bytes must then also be left.
    if (left < kDirectoryRecordFixed || left < kDirectoryRecordFixed + directory[records.Position() + 12])
      return NoteDamage(0, "directory record " + std::to_string(Count + 1) + " is cut short by the end of the file");
    PakEntry e;
    // Each field is XOR-ed with its own mask from PakFormat.h.
    e.Offset = records.Le32() ^ kOffsetMask;
    e.StoredSize = records.Le32() ^ kStoredSizeMask;
    e.FileDate = DosDateTime(records.Le32() ^ kFileDateMask);
    const uint8_t nameLength = records.Byte();
    std::string name(reinterpret_cast<const char*>(records.Bytes(nameLength)), nameLength);
    for (char& c : name) c = char(c ^ kNameByteMask);
    e.Name = FoldedName(name, kNameChars);
    // An entry that cannot be read whole would install cut short.
    if (!Fits(e.Offset, e.StoredSize, uint64_t(fileSize))) {
      // Index 0 is used here because the entry is never pushed, and Count does not grow.
      NoteDamage(0, "the entry " + e.Name + " is left out: its stored bytes lie outside the file");
      continue;
    }
    if (!MarkFullText(e)) FullTextOnly = false;
    Entries.push_back(std::move(e));
    ++Count;
    // An unsafe name is only noted; the entry keeps its index.
    if (!StaysInsideDestination(Entry(Count).Name)) NoteDamage(Count, kUnsafeNameDamage);
  }
}

void TPak::ReadCollectionInfo(int32_t index, const std::string& path, const OldDc3Report& report) {
  try {
    uint8_t head[4];
    if (Entry(index).StoredSize < 4) return NoteDamage(index, "too short for a collection header");
    ReadBlock(index, 0, head, 4);
    // The first 16-bit word must be the format mark; the second gives the number of block-table
    // records.
    if (LoadLe16(head) != kDc3FormatMark) {
      // Any other mark is sent to the callback, if one was given, and is not noted as damage.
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
  // No blocks means no information text, which is not damage.
  if (blocks == 0) return true;
  // The table fills the end of the entry after its 4-byte header. The 64-bit product cannot
  // overflow, and Fits requires room for both the header and the table.
  const uint64_t tableSize = uint64_t(kDc3BlockRecordSize) * uint64_t(blocks);
  if (!Fits(4, tableSize, e.StoredSize)) return false;
  std::vector<uint8_t> table(static_cast<size_t>(tableSize));
  ReadBlock(index, e.StoredSize - tableSize, table.data(), table.size());
  for (int64_t b = 0; b < blocks; ++b) {
    const uint8_t* record = table.data() + b * kDc3BlockRecordSize;
    // Only the first record of the info type is decoded. A table without one returns true and
    // leaves no text.
    if (record[12] != kDc3InfoBlockType) continue;
    // position and length are counted from the entry's start; expected is the length of the
    // unpacked text.
    const uint32_t position = LoadLe32(record), length = LoadLe32(record + 4), expected = LoadLe32(record + 27);
    if (!Fits(position, length, e.StoredSize)) return false;
    // The announced length is bounded before allocating; for example, a 10-byte stream may claim
    // at most 10 × 256 + 64 = 2624 bytes.
    if (expected == 0 || expected > INT32_MAX || expected > LzoLargestOutput(length)) return false;
    std::vector<uint8_t> stored(static_cast<size_t>(length));
    ReadBlock(index, position, stored.data(), stored.size());
    // A null result from TryAllocate counts as unsound, just like a failed decode.
    auto text = TryAllocate(expected);
    if (!text || !Lzo1xDecompress(stored.data(), stored.size(), text.get(), expected)) return false;
    for (uint32_t i = 0; i < expected; ++i) text[i] ^= kInfoTextMask;
    const char* chars = reinterpret_cast<const char*>(text.get());
    // The text ends at the first NUL, or after expected bytes if there is none.
    SetInfo(index, std::string(chars, std::find(chars, chars + expected, '\0')));
    return true;
  }
  return true;
}

void TPak::SetInfo(int32_t index, std::string text) {
  PakEntry& e = Entry(index);
  e.InfoText = std::move(text);
  // Only a non-empty Langue value sets Language, so the last collection read that has one decides
  // it, cut to 2 characters.
  std::string language = IniValue(e.InfoText, "Info", "Langue");
  if (!language.empty()) Language = FoldedName(language, 2);
  // Replaced by the FullTxt value, which is empty when the key is absent.
  e.FullTextName = FoldedName(IniValue(e.InfoText, "Info", "FullTxt"), kFullTextChars);
}

const IniFile* PakEntry::Info() const {
  // info_ is mutable so the const getter can cache the object. An entry without text returns null
  // on every call.
  if (!info_ && !InfoText.empty()) info_ = std::make_unique<IniFile>(InfoText);
  return info_.get();
}

int32_t TPak::FindEntry(const std::string& name) const {
  // The query is folded like the stored names, so the search ignores case and accents. 0 is the
  // "no entry" slot and means not found.
  const std::string folded = UpperCaseName(name);
  for (int32_t i = 1; i <= Count; ++i)
    if (Entry(i).Name == folded) return i;
  return 0;
}

void TPak::ReadBlock(int32_t index, uint64_t distance, uint8_t* buffer, size_t count) {
  stream_->Seek(int64_t(Entry(index).Offset + distance));
  stream_->ReadBuffer(buffer, count);
  // The mask phase follows distance, so a block read from the middle of an entry unmasks as if
  // read from its start.
  ApplyEntryMask(buffer, count, distance);
}

void TPak::CheckStored(int32_t index) const {
  // Checked at every extraction against the open stream's current size.
  if (!stream_) throw PakDamage(*this, index, "its package file is missing");
  if (!Fits(Entry(index).Offset, Entry(index).StoredSize, uint64_t(stream_->Size())))
    throw PakDamage(*this, index, "its stored bytes lie outside the file");
}

void TPak::ExtractTo(int32_t index, zarno::Stream& destination, const std::function<void()>& afterRead) {
  if (index == 0) return;
  CheckStored(index);
  if (IsStoredRaw(Entry(index).Name))
    CopyStored(index, destination);
  else
    UnpackTo(index, destination, afterRead);
}

void TPak::CopyStored(int32_t index, zarno::Stream& destination) {
  const uint32_t size = Entry(index).StoredSize;
  // The buffer is the smaller of one chunk and the entry, so an empty entry writes nothing.
  std::vector<uint8_t> buffer(std::min<size_t>(kCopyChunk, size));
  for (uint32_t done = 0; done < size;) {
    const size_t chunk = std::min<size_t>(size - done, kCopyChunk);
    ReadBlock(index, done, buffer.data(), chunk);
    destination.WriteBuffer(buffer.data(), chunk);
    done += uint32_t(chunk);
  }
}

// A packed entry is its unpacked length (4 bytes) and an LZO1X stream, both
// held whole in memory for the time of one entry.
void TPak::UnpackTo(int32_t index, zarno::Stream& destination, const std::function<void()>& afterRead) {
  const auto damaged = [&] { return PakDamage(*this, index, "its data is damaged"); };
  const size_t size = Entry(index).StoredSize;
  // Fewer than 4 bytes cannot hold the length word.
  if (size < 4) throw damaged();
  // Both buffers are filled whole before they are read, so they are left uninitialised.
  auto stored = std::make_unique_for_overwrite<uint8_t[]>(size);
  ReadBlock(index, 0, stored.get(), size);
  if (afterRead) afterRead();
  const uint32_t length = LoadLe32(stored.get());
  // The announced length is bounded before allocation; for example, 100 stored bytes allow at most
  // 96 × 256 + 64 = 24640.
  if (length > LzoLargestOutput(size - 4)) throw damaged();
  auto unpacked = TryAllocate(length);
  if (!unpacked || !Lzo1xDecompress(stored.get() + 4, size - 4, unpacked.get(), length)) throw damaged();
  // The stored copy is released before writing, so only the unpacked buffer is held during the
  // write.
  stored.reset();
  destination.WriteBuffer(unpacked.get(), length);
}

std::optional<std::string> TPak::TryExtractText(int32_t index) {
  // Index 0 also gives nothing here, rather than an empty text.
  if (index <= 0 || index > Count) return std::nullopt;
  try {
    THeapMemoryStream content;
    ExtractTo(index, content);
    return std::string(reinterpret_cast<const char*>(content.Memory()), size_t(content.Size()));
  } catch (const SetupError&) {
    return std::nullopt;
  }
}

std::unique_ptr<IniFile> TPak::ExtractIni(int32_t index) {
  std::string text = ExtractText(index);
  // An unreadable entry and an empty one both give null.
  if (text.empty()) return nullptr;
  return std::make_unique<IniFile>(text);
}

std::unique_ptr<THeapMemoryStream> TPak::ExtractStream(int32_t index) {
  if (index == 0) return nullptr;
  CheckStored(index);
  auto stream = std::make_unique<THeapMemoryStream>();
  // SetSize gives Memory() room for the whole entry before ReadBlock fills it. The position is
  // reset so the caller reads from the start.
  stream->SetSize(Entry(index).StoredSize);
  ReadBlock(index, 0, stream->Memory(), Entry(index).StoredSize);
  stream->Seek(0);
  return stream;
}

}  // namespace zarno
