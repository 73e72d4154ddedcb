// A package's record in the directory cache.
#include <algorithm>
#include <cstring>

#include "InstallPak/NameFolding.h"
#include "InstallPak/Pak.h"
#include "InstallPak/PakFormat.h"
#include "System/Errors.h"

namespace zarno {

namespace {

constexpr const char* kDamagedRecord = "Damaged directory cache record";

std::string ReadBytes(zarno::Stream& stream, int64_t n) {
  if (n > stream.Size() - stream.Position()) throw SetupError("Stream read error");
  std::string bytes(size_t(n), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void WriteLenString(zarno::Stream& stream, const std::string& text) {
  stream.WriteValue<int32_t>(int32_t(text.size()));
  stream.WriteBuffer(text.data(), text.size());
}

std::string ReadLenString(zarno::Stream& stream) {
  const int32_t length = stream.ReadValue<int32_t>();
  return length <= 0 ? std::string() : ReadBytes(stream, length);
}

void TPak::SaveToCache(zarno::Stream& destination) const {
  destination.WriteValue<int32_t>(Count);
  const uint8_t language[3] = {uint8_t(std::min<size_t>(Language.size(), 2)),
                               uint8_t(Language.size() > 0 ? Language[0] : 0),
                               uint8_t(Language.size() > 1 ? Language[1] : 0)};
  destination.WriteBuffer(language, 3);
  WriteLenString(destination, FileName);
  destination.WriteValue<int32_t>(services_.FileDate(FileName));
  destination.WriteValue<uint8_t>(HasProgram);
  destination.WriteValue<uint8_t>(FullTextOnly);
  for (int32_t i = 1; i <= Count; ++i) {
    const PakEntry& e = Entry(i);
    destination.WriteValue<uint8_t>(uint8_t(e.Name.size()));
    destination.WriteBuffer(e.Name.data(), e.Name.size());
    destination.WriteValue<int32_t>(e.Offset);
    destination.WriteValue<int32_t>(e.StoredSize);
    destination.WriteValue<int32_t>(e.FileDate);
    WriteLenString(destination, e.InfoText);
  }
}

bool TPak::LoadFromCache(zarno::Stream& source) {
  bool valid = false;
  try {
    Count = source.ReadValue<int32_t>();
    if (Count < 0 || Count > kMaxEntries) throw SetupError(kDamagedRecord);
    const std::string language = ReadBytes(source, 3);
    if (uint8_t(language[0]) > 2) throw SetupError(kDamagedRecord);
    Language = language.substr(1, uint8_t(language[0]));
    SetName(ReadLenString(source));
    valid = source.ReadValue<int32_t>() == services_.FileDate(FileName);
    HasProgram = source.ReadValue<uint8_t>() != 0;
    FullTextOnly = source.ReadValue<uint8_t>() != 0;
    Entries.resize(size_t(Count) + 1);
    for (int32_t i = 1; i <= Count; ++i) {
      PakEntry& e = Entry(i);
      const uint8_t nameLength = source.ReadValue<uint8_t>();
      if (nameLength > kNameChars) throw SetupError(kDamagedRecord);
      e.Name = ReadBytes(source, nameLength);
      if (size_t ful = e.Name.find(".FUL"); ful != std::string::npos) {
        e.IsFullText = true;
        e.FullTextName = e.Name.substr(0, std::min(ful, kFullTextChars));
      }
      e.Offset = source.ReadValue<int32_t>();
      e.StoredSize = source.ReadValue<int32_t>();
      e.FileDate = source.ReadValue<int32_t>();
      std::string text = ReadLenString(source);
      if (!valid) continue;
      e.Info = std::make_unique<IniFile>(text);
      if (text.empty()) continue;
      e.InfoText = std::move(text);
      e.FullTextName = FoldedName(e.Info->ReadString("Info", "FullTxt"), kFullTextChars);
    }
  } catch (const SetupError&) {
    CacheDamaged = true;
    valid = false;
  }
  if (valid) return true;
  // A fresh object again, so that the package file can be read into it.
  Count = 0;
  Entries.resize(1);
  Language.clear();
  HasProgram = FullTextOnly = false;
  return false;
}

}  // namespace zarno
