/*
 * Builds package files and minimal document collections. The constructor reserves the file's first
 * word, so the first entry starts at offset 4. Each AddStored masks an entry's stored bytes and
 * writes them at once. Finish appends a masked directory of every entry's offset, size, date and
 * name, then goes back and writes the directory's masked position into that first word, so it must
 * run once, after the last entry. MakeCollection is separate: it builds a one-block collection
 * from INI text.
 */
#include "InstallPak/PakWriter.h"

#include <cstring>

#include "InstallPak/Lzo.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "System/ByteReader.h"
#include "System/Errors.h"

namespace zarno {

namespace {
// Appends n bytes; memcpy is skipped for n zero, since an empty source vector may hand over a null
// pointer.
void PutBytes(std::vector<uint8_t>& bytes, const void* data, size_t n) {
  const size_t at = bytes.size();
  bytes.resize(at + n);
  if (n) std::memcpy(bytes.data() + at, data, n);
}

// Stores the value as four little-endian bytes, e.g. 0x12345678 becomes 78 56 34 12.
void PutWord(std::vector<uint8_t>& bytes, uint32_t value) {
  uint8_t field[4];
  StoreLe32(field, value);
  PutBytes(bytes, field, 4);
}
}  // namespace

// Placeholder for the directory position, which Finish overwrites.
PakWriter::PakWriter(Stream& out) : out_(out) { out_.WriteLe32(0); }

// For example, 1000 bytes of content become the length word for 1000, followed by the LZO1X
// stream.
std::vector<uint8_t> CompressedEntry(const std::vector<uint8_t>& content) {
  std::vector<uint8_t> stored;
  PutWord(stored, uint32_t(content.size()));
  const std::vector<uint8_t> stream = Lzo1xCompress(content.data(), content.size());
  PutBytes(stored, stream.data(), stream.size());
  return stored;
}

bool StoresRaw(const std::string& name) {
  return IsStoredRaw(name) || UpperCaseName(name) == kSystemUpdateEntry;
}

void PakWriter::Add(const std::string& name, const std::vector<uint8_t>& content, DosDateTime date) {
  AddStored(name, StoresRaw(name) ? content : CompressedEntry(content), date);
}

// Names are compared upper-cased, so "readme.txt" after "README.TXT" is refused.
void PakWriter::CheckName(const std::string& name) const {
  if (name.size() > kNameChars)
    throw SetupError("Entry name longer than " + std::to_string(kNameChars) + " characters: " + name);
  const std::string folded = UpperCaseName(name);
  for (const Record& r : records_)
    if (UpperCaseName(r.name) == folded)
      throw SetupError("Entries \"" + r.name + "\" and \"" + name + "\" have the same name once folded: " + folded);
}

void PakWriter::AddStored(const std::string& name, std::vector<uint8_t> stored, DosDateTime date) {
  CheckName(name);
  // Both limits are checked before any byte is written, so a refused entry leaves the stream as it
  // was.
  if (records_.size() == size_t(kMaxEntries)) throw SetupError("A package holds at most 250 entries");
  const int64_t offset = out_.Position();
  // The entry's end must stay within INT32_MAX, so its offset and size both fit the 32-bit words
  // of the directory.
  if (offset + int64_t(stored.size()) > INT32_MAX) throw SetupError("A package holds at most 2 GiB");
  // The mask's phase starts at each entry's first byte, so a reader can unmask an entry from its
  // offset alone.
  ApplyEntryMask(stored.data(), stored.size(), 0);
  out_.WriteBuffer(stored.data(), stored.size());
  // The record keeps unmasked values; Finish masks them as it writes the directory.
  records_.push_back({uint32_t(offset), uint32_t(stored.size()), date, name});
}

void PakWriter::Finish() {
  // The directory starts where the last entry ended.
  const uint32_t directory = uint32_t(out_.Position());
  std::vector<uint8_t> bytes;
  for (const Record& r : records_) {
    PutWord(bytes, r.offset ^ kOffsetMask);
    PutWord(bytes, r.storedSize ^ kStoredSizeMask);
    PutWord(bytes, uint32_t(r.date) ^ kFileDateMask);
    std::string name = r.name;
    for (char& c : name) c = char(c ^ kNameByteMask);
    // The length byte is written unmasked; only the name bytes are masked.
    const uint8_t length = uint8_t(name.size());
    PutBytes(bytes, &length, 1);
    PutBytes(bytes, name.data(), name.size());
  }
  out_.WriteBuffer(bytes.data(), bytes.size());
  // Rewrites the placeholder, so the stream must allow seeking back.
  out_.Seek(0);
  out_.WriteLe32(directory ^ kDirectoryPositionMask);
}

// The text is masked byte by byte, then compressed as one block. The layout is a 4-byte head
// (format mark, block count 1), the block at position 4, then a 31-byte record holding that
// position at byte 0, the compressed size at 4, the block type at 12 and the uncompressed size at
// 27.
std::vector<uint8_t> MakeCollection(const std::string& infoText) {
  std::vector<uint8_t> text(infoText.begin(), infoText.end());
  for (uint8_t& c : text) c ^= kInfoTextMask;
  const std::vector<uint8_t> block = Lzo1xCompress(text.data(), text.size());

  std::vector<uint8_t> dc3;
  uint8_t head[4];
  StoreLe16(head, kDc3FormatMark);
  StoreLe16(head + 2, 1);
  PutBytes(dc3, head, sizeof head);
  const uint32_t position = uint32_t(dc3.size());
  PutBytes(dc3, block.data(), block.size());
  uint8_t record[kDc3BlockRecordSize] = {};
  StoreLe32(record, position);
  StoreLe32(record + 4, uint32_t(block.size()));
  record[12] = kDc3InfoBlockType;
  StoreLe32(record + 27, uint32_t(text.size()));
  PutBytes(dc3, record, sizeof record);
  return dc3;
}

}  // namespace zarno
