#pragma once
// Writes package files and minimal document collections, for the package
// tool, the demo and the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "System/Stream.h"
#include "System/SystemServices.h"

namespace zarno {

class PakWriter {
 public:
  // Writes to an empty stream; Finish must be called once all entries are added.
  explicit PakWriter(Stream& out);

  // Stores the file raw or compressed as StoresRaw says.
  void Add(const std::string& name, const std::vector<uint8_t>& content, DosDateTime date);
  // Stores bytes as they are given (already in their storage form). Both
  // refuse a name the reader would cut or confuse with an earlier entry.
  void AddStored(const std::string& name, std::vector<uint8_t> stored, DosDateTime date);
  void Finish();

 private:
  struct Record {
    uint32_t offset, storedSize;
    DosDateTime date;
    std::string name;
  };
  void CheckName(const std::string& name) const;

  Stream& out_;
  std::vector<Record> records_;
};

// Whether the writer stores an entry of that name raw: as IsStoredRaw says,
// and the system updater, which start-up saves without decoding.
bool StoresRaw(const std::string& name);

// The stored form of a compressed entry: uncompressed length, then the stream.
std::vector<uint8_t> CompressedEntry(const std::vector<uint8_t>& content);

// A document collection holding only what the setup reads: the format mark,
// one information block made from the INI text, and the block table.
std::vector<uint8_t> MakeCollection(const std::string& infoText);

}  // namespace zarno
