#pragma once
// One opened package file: its directory, what the setup derives from it,
// and the operations that read entries out of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InstallPak/CacheRecord.h"
#include "System/HeapMemoryStream.h"
#include "InstallPak/IniFile.h"
#include "System/Errors.h"
#include "System/SystemServices.h"

namespace zarno {

struct PakEntry {
  uint32_t Offset = 0;
  uint32_t StoredSize = 0;
  DosDateTime FileDate = 0;
  std::string Name;          // folded, at most 127 characters
  std::string FullTextName;  // at most 20 characters
  bool IsFullText = false;
  bool Selected = false;
  std::string InfoText;  // a collection's information text

  // The information text as an INI object, built when first asked for: start-up
  // reads thousands of texts and needs three values of each. Null without a text.
  const IniFile* Info() const;

 private:
  mutable std::unique_ptr<IniFile> info_;
};

class TPak;

// An entry whose stored bytes cannot give its content; the text names the
// entry and its package, then the reason.
struct PakDamage : SetupError {
  PakDamage(const TPak& pak, int32_t index, const std::string& reason);
};

// Receives the old-collection message ("BUG: ancienne version de DC3" and the path).
using OldDc3Report = std::function<void(const std::string& message)>;

class TPak {
 public:
  // Reads the package file; a missing file gives an empty package.
  TPak(SystemServices& services, const std::string& path, const OldDc3Report& report = {});
  // Restores one record of the directory cache; when the record no longer
  // matches its file, reads that file from programFolder instead.
  TPak(SystemServices& services, zarno::Stream& cache, const std::string& programFolder,
       const OldDc3Report& report = {});

  int32_t FindEntry(const std::string& name) const;
  PakEntry& Entry(int32_t index) { return Entries[size_t(index)]; }
  const PakEntry& Entry(int32_t index) const { return Entries[size_t(index)]; }

  // Writes the entry's content to destination: a raw entry (IsStoredRaw) as
  // stored, any other unpacked. afterRead runs once a packed entry has been
  // read, before it is unpacked. Index 0 writes nothing. Raises PakDamage when
  // the stored bytes lie outside the file or do not unpack to the length they
  // announce.
  void ExtractTo(int32_t index, zarno::Stream& destination, const std::function<void()>& afterRead = {});
  // The entry's content, or nothing when it cannot be read or decoded.
  std::optional<std::string> TryExtractText(int32_t index);
  std::string ExtractText(int32_t index) { return TryExtractText(index).value_or(""); }
  std::unique_ptr<IniFile> ExtractIni(int32_t index);
  // The unmasked stored bytes, without unpacking; PakDamage as ExtractTo.
  std::unique_ptr<THeapMemoryStream> ExtractStream(int32_t index);

  void SaveToCache(zarno::Stream& destination) const;
  bool LoadFromCache(zarno::Stream& source);

  // False when the package file did not exist.
  bool IsOpen() const { return stream_ != nullptr; }

  std::string FileName;
  int32_t Count = 0;
  std::vector<PakEntry> Entries;  // 0 is "no entry", then 1..Count
  std::string Language;
  bool HasProgram = false;
  bool FullTextOnly = false;
  std::string UpperName;
  bool CacheStale = false;
  // The cache record could not be parsed (as opposed to merely being out of date).
  bool CacheDamaged = false;
  // What the reader found unsound and left out, one line each, for `verify`.
  std::vector<std::string> Damage;

 private:
  void ReadFile(const std::string& path, const OldDc3Report& report);
  void ReadDirectory();
  void ReadCollectionInfo(int32_t index, const std::string& path, const OldDc3Report& report);
  bool ReadInfoBlock(int32_t index, int64_t blocks);
  void SetInfo(int32_t index, std::string text);
  void SetName(const std::string& fileName);
  // Sets IsFullText and the base name of a full-text index; false for other entries.
  static bool MarkFullText(PakEntry& e);
  void NoteDamage(int32_t index, const std::string& what);
  // Reads count bytes at `distance` from the entry's start and removes the
  // entry mask, whose phase depends on that distance.
  void ReadBlock(int32_t index, uint64_t distance, uint8_t* buffer, size_t count);
  void CheckStored(int32_t index) const;
  void CopyStored(int32_t index, zarno::Stream& destination);
  void UnpackTo(int32_t index, zarno::Stream& destination, const std::function<void()>& afterRead);

  SystemServices& services_;
  std::unique_ptr<zarno::Stream> stream_;  // absent when the file did not exist
};

}  // namespace zarno
