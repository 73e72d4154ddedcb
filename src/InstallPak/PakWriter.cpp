#include "InstallPak/PakWriter.h"

#include <cstring>

#include "InstallPak/Lzo.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "System/Errors.h"

namespace zarno {

namespace {
void PutWord(std::vector<uint8_t>& bytes, uint32_t value) {
  uint8_t b[4];
  std::memcpy(b, &value, 4);
  bytes.insert(bytes.end(), b, b + 4);
}
}  // namespace

PakWriter::PakWriter(Stream& out) : out_(out) { out_.WriteValue<uint32_t>(0); }

std::vector<uint8_t> CompressedEntry(const std::vector<uint8_t>& content) {
  std::vector<uint8_t> stored;
  PutWord(stored, uint32_t(content.size()));
  std::vector<uint8_t> stream = Lzo1xCompress(content.data(), content.size());
  stored.insert(stored.end(), stream.begin(), stream.end());
  return stored;
}

void PakWriter::Add(const std::string& name, const std::vector<uint8_t>& content, DosDateTime date) {
  AddStored(name, IsStoredRaw(name) ? content : CompressedEntry(content), date);
}

void PakWriter::AddStored(const std::string& name, std::vector<uint8_t> stored, DosDateTime date) {
  if (name.size() > 255) throw SetupError("Entry name longer than 255 characters: " + name);
  if (records_.size() == size_t(kMaxEntries)) throw SetupError("A package holds at most 250 entries");
  const int64_t offset = out_.Position();
  if (offset + int64_t(stored.size()) > INT32_MAX) throw SetupError("A package holds at most 2 GiB");
  ApplyEntryMask(stored.data(), stored.size(), 0);
  out_.WriteBuffer(stored.data(), stored.size());
  records_.push_back({uint32_t(offset), uint32_t(stored.size()), date, name});
}

void PakWriter::Finish() {
  const uint32_t directory = uint32_t(out_.Position());
  std::vector<uint8_t> bytes;
  for (const Record& r : records_) {
    PutWord(bytes, r.offset ^ kOffsetMask);
    PutWord(bytes, r.storedSize ^ kStoredSizeMask);
    PutWord(bytes, uint32_t(r.date) ^ kFileDateMask);
    bytes.push_back(uint8_t(r.name.size()));
    for (char c : r.name) bytes.push_back(uint8_t(c ^ kNameByteMask));
  }
  out_.WriteBuffer(bytes.data(), bytes.size());
  out_.Seek(0);
  out_.WriteValue<uint32_t>(directory ^ kDirectoryPositionMask);
}

std::vector<uint8_t> MakeCollection(const std::string& infoText) {
  std::vector<uint8_t> text(infoText.begin(), infoText.end());
  for (uint8_t& c : text) c ^= kInfoTextMask;
  const std::vector<uint8_t> block = Lzo1xCompress(text.data(), text.size());

  std::vector<uint8_t> dc3 = {uint8_t(kDc3FormatMark), uint8_t(kDc3FormatMark >> 8), 1, 0};
  const uint32_t position = uint32_t(dc3.size());
  dc3.insert(dc3.end(), block.begin(), block.end());
  std::vector<uint8_t> record;
  PutWord(record, position);
  PutWord(record, uint32_t(block.size()));
  record.resize(12, 0);
  record.push_back(kDc3InfoBlockType);
  record.resize(27, 0);
  PutWord(record, uint32_t(text.size()));
  dc3.insert(dc3.end(), record.begin(), record.end());
  return dc3;
}

}  // namespace zarno
