#include "InstallMain/UninstallLog.h"

#include <cstdint>
#include <new>

#include "InstallPak/Lzo.h"
#include "System/ByteReader.h"
#include "System/Errors.h"
#include "System/LengthBuffer.h"
#include "System/Paths.h"
#include "System/SystemServices.h"
#include "System/TextLines.h"

namespace zarno {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLengthField = 4;

[[noreturn]] void Damaged(const std::string& path, const std::string& why) {
  throw SetupError("The uninstall log \"" + path + "\" is damaged: " + why + ".");
}

// A line break inside a line would shift every line after it: the uninstaller
// would take a message's second half for the key, or a forged path for a file.
std::string OneLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text + kLineEnd;
}

}  // namespace

std::string UninstallLogText(const UninstallLogHeader& header, const std::vector<std::string>& lines) {
  std::string text = OneLine(header.caption) + OneLine(header.success) + OneLine(header.question) +
                     OneLine(header.keyPath);
  for (const std::string& line : lines) text += OneLine(line);
  return text;
}

void WriteUninstallLog(SystemServices& services, const std::string& path, const UninstallLogHeader& header,
                       const std::vector<std::string>& lines) {
  const std::string text = UninstallLogText(header, lines);
  const std::vector<uint8_t> block = Lzo1xCompress(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  auto file = services.CreateFile(path);
  file->WriteLe32(uint32_t(text.size()));
  file->WriteBuffer(block.data(), block.size());
}

std::vector<std::string> ReadUninstallLogFile(SystemServices& services, const std::string& path) {
  auto file = services.OpenRead(path);
  const int64_t size = file->Size();
  if (size < int64_t(kLengthField)) Damaged(path, "it is shorter than its length field");
  const uint32_t length = file->ReadLe32();
  const uint64_t blockSize = uint64_t(size) - kLengthField;
  if (length > LzoLargestOutput(blockSize)) Damaged(path, "its text is longer than its data can hold");
  // The file is read whole, and anyone who may write beside it can make it as
  // large as the disk allows.
  auto block = blockSize <= SIZE_MAX ? TryAllocate(size_t(blockSize)) : nullptr;
  if (!block) Damaged(path, "its data cannot be held in memory");
  file->ReadBuffer(block.get(), size_t(blockSize));
  auto text = TryAllocate(length);
  if (!text) Damaged(path, "its announced length cannot be held in memory");
  if (!Lzo1xDecompress(block.get(), size_t(blockSize), text.get(), length))
    Damaged(path, "its data does not decode to the announced length");
  // A few kilobytes of data can announce millions of empty lines.
  try {
    return SplitLines(std::string_view(reinterpret_cast<const char*>(text.get()), length));
  } catch (const std::bad_alloc&) {
    Damaged(path, "its lines cannot be held in memory");
  }
}

std::vector<std::string> ReadUninstallLog(SystemServices& services, const std::string& folder) {
  return ReadUninstallLogFile(services, StripTrailingBackslash(folder) + "\\" + kUninstallLogName);
}

void DeleteListedFiles(SystemServices& services, const RemovalAreas& areas, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const RemovalItem item = ClassifyLogLine(services, areas, line);
    if (item.kind == RemovalKind::File) services.DeleteFile(item.path);
    if (item.kind == RemovalKind::StartMenuFolder) services.NotifyShell(ShellEvent::Delete, item.path);
  }
}

}  // namespace zarno
