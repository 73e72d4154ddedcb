// Lengths read from files that ask for more memory than the heap will give.
// This program's heap refuses any single block above a limit, as a 32-bit
// process refuses what its address space cannot hold; each file below
// announces a length above that limit which its data could still produce.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "InstallMain/UninstallLog.h"
#include "InstallPak/DirectoryCache.h"
#include "System/HeapMemoryStream.h"
#include "InstallPak/Lzo.h"
#include "InstallPak/Pak.h"
#include "InstallPak/PakFormat.h"
#include "InstallPak/PakWriter.h"
#include "System/ByteReader.h"
#include "System/FileStream.h"
#include "System/HostServices.h"
#include "support/TempFolder.h"

namespace {
constexpr std::size_t kLargestBlock = std::size_t(64) << 20;

void* Allocate(std::size_t n) noexcept { return n <= kLargestBlock ? std::malloc(n ? n : 1) : nullptr; }
}  // namespace

// These operators are this program's whole heap, so free() matches their
// malloc(); GCC's optimiser, which sees only the names, says otherwise.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace zarno {
namespace {

constexpr uint32_t kHugeLength = 96u << 20;
constexpr size_t kStreamBytes = 400000;  // enough for LZO1X to produce kHugeLength
static_assert(LzoLargestOutput(kStreamBytes) >= kHugeLength && kHugeLength > kLargestBlock);

std::vector<uint8_t> LengthThenStream(uint32_t length) {
  std::vector<uint8_t> bytes(4 + kStreamBytes, 0x11);
  StoreLe32(bytes.data(), length);
  return bytes;
}

class DamagedLengthTest : public ::testing::Test {
 protected:
  DamagedLengthTest() { services.MapDrive('D', folder.Path()); }

  test::TempFolder folder;
  HostServices services;
};

TEST_F(DamagedLengthTest, TheHeapOfThisProgramRefusesLargeBlocks) {
  EXPECT_THROW((void)std::make_unique<uint8_t[]>(kHugeLength), std::bad_alloc);
}

TEST_F(DamagedLengthTest, PackageEntriesAndCollectionInformationAreDamage) {
  // A collection whose information block announces the huge length.
  std::vector<uint8_t> dc3 = {0xFF, 0x01, 1, 0};
  dc3.resize(4 + kStreamBytes, 0x11);
  uint8_t record[kDc3BlockRecordSize] = {};
  StoreLe32(record, 4);
  StoreLe32(record + 4, kStreamBytes);
  record[12] = kDc3InfoBlockType;
  StoreLe32(record + 27, kHugeLength);
  dc3.insert(dc3.end(), record, record + sizeof record);
  {
    std::FILE* f = std::fopen((folder / "huge.pak").string().c_str(), "w+b");
    FileStream out(f);
    PakWriter writer(out);
    writer.AddStored("HUGE.TXT", LengthThenStream(kHugeLength), 0);
    writer.AddStored("HUGE.DC3", dc3, 0);
    writer.Finish();
  }

  TPak pak(services, "D:\\huge.pak");
  ASSERT_EQ(pak.Count, 2);
  EXPECT_EQ(pak.Entry(2).Info(), nullptr);
  ASSERT_EQ(pak.Damage.size(), 1u);
  EXPECT_NE(pak.Damage[0].find("HUGE.DC3"), std::string::npos) << pak.Damage[0];

  EXPECT_EQ(pak.TryExtractText(1), std::nullopt);
  THeapMemoryStream sink;
  try {
    pak.ExtractTo(1, sink);
    ADD_FAILURE() << "the entry was extracted";
  } catch (const PakDamage& e) {
    EXPECT_STREQ(e.what(), "the entry \"HUGE.TXT\" of package \"huge.pak\": its data is damaged");
  }
}

TEST_F(DamagedLengthTest, TheUninstallLogIsDamaged) {
  test::WriteHostFile(folder / "unInstall.log", LengthThenStream(kHugeLength));
  try {
    ReadUninstallLogFile(services, "D:\\unInstall.log");
    ADD_FAILURE() << "the log was read";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "The uninstall log \"D:\\unInstall.log\" is damaged: its announced length cannot be held "
                           "in memory.");
  }
}

// A log is read whole; one larger than the heap will give (a sparse file
// costs its maker nothing) is damage to report, not a failure to crash on.
TEST_F(DamagedLengthTest, AnUninstallLogTooLargeToReadIsDamaged) {
  const auto log = folder / "unInstall.log";
  test::WriteHostFile(log, LengthThenStream(16));
  std::filesystem::resize_file(log, kLargestBlock * 2);
  try {
    ReadUninstallLogFile(services, "D:\\unInstall.log");
    ADD_FAILURE() << "the log was read";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "The uninstall log \"D:\\unInstall.log\" is damaged: its data cannot be held in memory.");
  }
}

// A small file whose text is nothing but line breaks: the text fits, the
// list of its lines does not.
TEST_F(DamagedLengthTest, AnUninstallLogOfMoreLinesThanMemoryHoldsIsDamaged) {
  std::string text(kLargestBlock / 2, '\r');
  for (size_t i = 1; i < text.size(); i += 2) text[i] = '\n';
  const std::vector<uint8_t> block = Lzo1xCompress(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<uint8_t> file(4);
  StoreLe32(file.data(), uint32_t(text.size()));
  file.insert(file.end(), block.begin(), block.end());
  test::WriteHostFile(folder / "unInstall.log", file);
  try {
    ReadUninstallLogFile(services, "D:\\unInstall.log");
    ADD_FAILURE() << "the log was read";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "The uninstall log \"D:\\unInstall.log\" is damaged: its lines cannot be held in memory.");
  }
}

TEST_F(DamagedLengthTest, TheDirectoryCacheIsDropped) {
  std::vector<uint8_t> file(kLzoEnvelopeHeader + kStreamBytes, 0x11);
  StoreLe32(file.data(), kHugeLength);
  StoreLe32(file.data() + 4, kStreamBytes);
  MaskCacheBytes(file.data(), file.size());
  EXPECT_EQ(DecodeDirectoryCache(file), std::nullopt);
}

}  // namespace
}  // namespace zarno
