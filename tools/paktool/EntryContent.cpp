/*
 * Writes one entry's content: entries stored raw are copied straight from the package stream after
 * a bounds check, and other entries are decoded whole as text and written as one buffer.
 */
#include "EntryContent.h"

#include "InstallPak/NameFolding.h"
#include "System/ByteReader.h"
#include "System/Errors.h"

namespace zarno::paktool {

void WriteEntryContent(TPak& pak, int32_t index, Stream& out) {
  const PakEntry& e = pak.Entry(index);
  if (IsStoredRaw(e.Name)) {
    // Offset plus stored size are checked against the file length before the seek, so an entry
    // that points past the end raises SetupError before any byte is written.
    if (!pak.Stream || !Fits(e.Offset, e.StoredSize, uint64_t(pak.Stream->Size())))
      throw SetupError("its stored bytes lie outside the file");
    pak.Stream->Seek(e.Offset);
    pak.CopyStored(index, out, e.StoredSize);
    return;
  }
  auto text = pak.TryExtractText(index);
  if (!text) throw SetupError("its compressed bytes do not decode to the length they announce");
  out.WriteBuffer(text->data(), text->size());
}

}  // namespace zarno::paktool
