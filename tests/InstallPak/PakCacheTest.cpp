/*
 * Tests how TPak is rebuilt from directory-cache records. The D: folder holds a package with two
 * collections and a full-text index, and a package holding the program. Payload stores records
 * back to back, and each TPak built from the stream takes one record. A record is accepted only if
 * its named file still has the recorded date. A stale record marks CacheStale and rereads the
 * file. A malformed one also marks CacheDamaged. Hostile records must never open files outside the
 * folder or place entries past the real file's end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "InstallPak/DirectoryCache.h"
#include "InstallPak/Lzo.h"
#include "InstallPak/Pak.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

using test::Bytes;

class PakCacheTest : public ::testing::Test {
 protected:
  PakCacheTest() {
    services.MapDrive('D', folder.Path());
    services.SetCurrentFolder("D:\\");
    test::WritePak(folder / "lois.pak", {test::Collection("LOIS.DC3", "Lois", "FR", "LOIS"),
                                         test::Collection("DECRETS.DC3", "Décrets", "FR", "DECRETS"),
                                         {"LOIS.FUL", Bytes("index")}});
    test::WritePak(folder / "prog.pak", {{"ZARNO3.EXE", Bytes("MZ")}});
  }
  // One cache payload with a record for each package, in order.
  std::unique_ptr<THeapMemoryStream> Payload(const std::vector<std::string>& names) {
    auto payload = std::make_unique<THeapMemoryStream>();
    // Records go back to back, and the stream is rewound so the first TPak reads the first record.
    for (const std::string& name : names) TPak(services, "D:\\" + name).SaveToCache(*payload);
    payload->Seek(0);
    return payload;
  }

  test::TempFolder folder;
  HostServices services;
};

TEST_F(PakCacheTest, RestoresARecordAsTheFileReadsIt) {
  auto payload = Payload({"lois.pak", "prog.pak"});
  // Each constructor consumes exactly one record, so prog reads the second and the stream ends at
  // its size.
  TPak lois(services, *payload, "D:\\");
  TPak prog(services, *payload, "D:\\");
  EXPECT_EQ(payload->Position(), payload->Size());

  TPak fromFile(services, "D:\\lois.pak");
  EXPECT_FALSE(lois.CacheStale);
  ASSERT_EQ(lois.Count, 3);
  EXPECT_EQ(lois.FileName, "lois.pak");
  EXPECT_EQ(lois.Language, "FR");
  EXPECT_TRUE(lois.IsOpen());
  // Entries are numbered from 1.
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(lois.Entry(i).Name, fromFile.Entry(i).Name);
    EXPECT_EQ(lois.Entry(i).Offset, fromFile.Entry(i).Offset);
    EXPECT_EQ(lois.Entry(i).StoredSize, fromFile.Entry(i).StoredSize);
    EXPECT_EQ(lois.Entry(i).FullTextName, fromFile.Entry(i).FullTextName);
    EXPECT_EQ(lois.Entry(i).InfoText, fromFile.Entry(i).InfoText);
    EXPECT_EQ(lois.Entry(i).Info() == nullptr, fromFile.Entry(i).Info() == nullptr);
  }
  EXPECT_EQ(lois.Entry(2).Info()->ReadString("Info", "Version"), "Décrets");
  // Extracting the index reads from the real lois.pak, not from the record.
  auto index = lois.ExtractStream(lois.FindEntry("LOIS.FUL"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(index->Memory()), size_t(index->Size())), "index");
  EXPECT_TRUE(prog.HasProgram);
  EXPECT_FALSE(prog.FullTextOnly);
}

TEST_F(PakCacheTest, AFullTextNameWithTwoDotsIsCutAlikeFromTheFileAndTheCache) {
  // The full-text name is cut at the first dot, so "A.B.FUL" gives "A" both ways.
  test::WritePak(folder / "dots.pak", {{"A.B.FUL", Bytes("index")}});
  auto payload = Payload({"dots.pak"});
  TPak cached(services, *payload, "D:\\");
  TPak fromFile(services, "D:\\dots.pak");
  ASSERT_FALSE(cached.CacheStale);
  EXPECT_EQ(fromFile.Entry(1).FullTextName, "A");
  EXPECT_EQ(cached.Entry(1).FullTextName, "A");
}

// A cache file assembled byte by byte from the format, without SaveToCache or
// EncodeDirectoryCache: a field order mistaken alike on both sides would pass
// every round trip.
TEST_F(PakCacheTest, ReadsACacheFileMadeIndependentlyOfTheWriter) {
  TPak file(services, "D:\\lois.pak");
  ASSERT_EQ(file.Count, 3);
  std::vector<uint8_t> payload;
  const auto put32 = [](std::vector<uint8_t>& bytes, uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(value >> (8 * b)));
  };
  const auto putText = [&](const std::string& text) {
    put32(payload, uint32_t(text.size()));
    payload.insert(payload.end(), text.begin(), text.end());
  };
  // Layout: package count, then one record of entry count, a one-byte-length language, a
  // 32-bit-length file name, the file date and two flag bytes. Each entry then gives a
  // one-byte-length name, offset, stored size, date and a 32-bit-length info text.
  put32(payload, 1);                                   // packages
  put32(payload, 3);                                   // entries
  payload.insert(payload.end(), {2, 'F', 'R'});        // language
  putText("lois.pak");                                 // file name
  put32(payload, uint32_t(services.FileDate("lois.pak")));
  payload.insert(payload.end(), {0, 0});               // program group, full-text indexes only
  for (int32_t i = 1; i <= 3; ++i) {
    const PakEntry& e = file.Entry(i);
    payload.push_back(uint8_t(e.Name.size()));
    payload.insert(payload.end(), e.Name.begin(), e.Name.end());
    put32(payload, uint32_t(e.Offset));
    put32(payload, uint32_t(e.StoredSize));
    put32(payload, uint32_t(e.FileDate));
    putText(e.InfoText);
  }
  // The cache file holds the payload size, then the stream size, then the stream, masked from the
  // end with (size - i) * 0x2B.
  const std::vector<uint8_t> stream = Lzo1xCompress(payload.data(), payload.size());
  std::vector<uint8_t> cache;
  put32(cache, uint32_t(payload.size()));
  put32(cache, uint32_t(stream.size()));
  cache.insert(cache.end(), stream.begin(), stream.end());
  for (size_t i = 0; i < cache.size(); ++i) cache[i] ^= uint8_t((cache.size() - i) * 0x2B % 256);

  // The encoder's output must match this hand-built file byte for byte.
  EXPECT_EQ(EncodeDirectoryCache(payload.data(), uint32_t(payload.size())), cache);
  THeapMemoryStream saved;
  // SaveToCache writes one record without the leading package count, hence the payload from byte
  // 4.
  file.SaveToCache(saved);
  EXPECT_EQ(std::vector<uint8_t>(saved.Memory(), saved.Memory() + saved.Size()),
            std::vector<uint8_t>(payload.begin() + 4, payload.end()));

  const auto decoded = DecodeDirectoryCache(cache);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(*decoded, payload);
  THeapMemoryStream in;
  // The package count is skipped before the record is handed to TPak.
  in.WriteBuffer(decoded->data() + 4, decoded->size() - 4);
  in.Seek(0);
  TPak restored(services, in, "D:\\");
  EXPECT_FALSE(restored.CacheStale);
  EXPECT_FALSE(restored.CacheDamaged);
  ASSERT_EQ(restored.Count, 3);
  EXPECT_EQ(restored.Language, "FR");
  EXPECT_EQ(restored.Entry(2).Name, "DECRETS.DC3");
  EXPECT_EQ(restored.Entry(3).StoredSize, file.Entry(3).StoredSize);
  EXPECT_EQ(restored.Entry(2).Info()->ReadString("Info", "Version"), "Décrets");
  EXPECT_EQ(restored.Entry(1).FullTextName, "LOIS");
}

TEST_F(PakCacheTest, AChangedFileIsReadAgainAndTheNextRecordStillFollows) {
  auto payload = Payload({"lois.pak", "prog.pak"});
  // The mtime is pushed an hour ahead so the file's date surely differs from the recorded one.
  test::WritePak(folder / "lois.pak", {{"NEW.TXT", Bytes("n")}});
  std::filesystem::last_write_time(folder / "lois.pak",
                                   std::filesystem::last_write_time(folder / "lois.pak") + std::chrono::hours(1));
  TPak lois(services, *payload, "D:\\");
  // prog still reads its own record, so a stale record is skipped in full.
  TPak prog(services, *payload, "D:\\");
  EXPECT_TRUE(lois.CacheStale);
  EXPECT_FALSE(lois.CacheDamaged);
  ASSERT_EQ(lois.Count, 1);
  EXPECT_EQ(lois.Entry(1).Name, "NEW.TXT");
  // The rewritten file holds no collection, so no language comes from it.
  EXPECT_EQ(lois.Language, "");
  EXPECT_FALSE(prog.CacheStale);
  EXPECT_TRUE(prog.HasProgram);
}

TEST_F(PakCacheTest, ADeletedFileGivesAnEmptyPackage) {
  auto payload = Payload({"lois.pak"});
  std::filesystem::remove(folder / "lois.pak");
  TPak lois(services, *payload, "D:\\");
  EXPECT_TRUE(lois.CacheStale);
  EXPECT_EQ(lois.Count, 0);
}

TEST_F(PakCacheTest, ADamagedRecordNeverReadsPastTheData) {
  auto good = Payload({"lois.pak"});
  std::vector<uint8_t> bytes(good->Memory(), good->Memory() + good->Size());
  // Every fifth cut length is tried; each one must be both stale and damaged.
  for (size_t cut = 0; cut < bytes.size(); cut += 5) {
    THeapMemoryStream truncated;
    truncated.WriteBuffer(bytes.data(), cut);
    truncated.Seek(0);
    TPak pak(services, truncated, "D:\\");
    EXPECT_TRUE(pak.CacheStale) << cut;
    EXPECT_TRUE(pak.CacheDamaged) << cut;
  }
  // A length field claiming two gigabytes.
  std::vector<uint8_t> lying = bytes;
  // After the 4-byte entry count and the 3 language bytes, bytes 7 to 10 are the file name's
  // length, set here to 0x7FFFFFFF.
  lying[7] = 0xFF, lying[8] = 0xFF, lying[9] = 0xFF, lying[10] = 0x7F;
  THeapMemoryStream stream;
  stream.WriteBuffer(lying.data(), lying.size());
  stream.Seek(0);
  TPak pak(services, stream, "D:\\");
  EXPECT_TRUE(pak.CacheDamaged);
}

// The cache lies beside the packages on the CD, so its records are as
// hostile as any other file there.
class HostileCacheTest : public PakCacheTest {
 protected:
  // A record that the file it names would confirm: its date is that file's.
  std::unique_ptr<THeapMemoryStream> RecordFor(const std::string& fileName, std::vector<CacheEntryRecord> entries) {
    auto payload = std::make_unique<THeapMemoryStream>();
    // The date comes from the named file itself, so only the name and the entries can make the
    // record fail.
    WriteCacheRecord(*payload, {"FR", fileName, services.FileDate(fileName), true, true, std::move(entries)});
    payload->Seek(0);
    return payload;
  }
};

TEST_F(HostileCacheTest, ARecordNamingAnythingButAPackageBesideUsIsDamage) {
  std::filesystem::create_directories(folder / "c" / "victim");
  test::WriteHostFile(folder / "c" / "victim" / "secret.txt", Bytes("secret"));
  test::WriteHostFile(folder / "secret.txt", Bytes("secret"));
  std::filesystem::create_directories(folder / "sub");
  test::WritePak(folder / "sub" / "lois.pak", {{"A.TXT", Bytes("a")}});
  services.MapDrive('C', folder / "c");
  // Covered: another drive's file, a UNC path, absolute and drive-relative forms, a subfolder with
  // either slash, a parent escape, a non-package file beside the packages, a wildcard, a trailing
  // tab and an empty name. Each must be damage, with no entries and nothing opened.
  for (const char* name : {"C:\\victim\\secret.txt", "\\\\host\\share\\y.pak", "D:\\lois.pak", "D:lois.pak",
                           "sub\\lois.pak", "sub/lois.pak", "..\\D\\lois.pak", "secret.txt", "l*s.pak", "lois.pak\t",
                           ""}) {
    SCOPED_TRACE(name);
    auto record = RecordFor(name, {{"SECRET.TXT", 0, 6, 0, ""}});
    TPak pak(services, *record, "D:\\");
    EXPECT_TRUE(pak.CacheDamaged);
    EXPECT_EQ(pak.Count, 0);
    EXPECT_FALSE(pak.IsOpen());
  }
}

TEST_F(HostileCacheTest, AMissingPackageIsNeverRestored) {
  // A missing file has the date -1, which a record can name as well.
  auto record = RecordFor("gone.pak", {{"ZARNO3.EXE", 0, 6, 0, ""}});
  // The dates agree, yet the record is only stale, not damaged, and nothing is opened.
  TPak pak(services, *record, "D:\\");
  EXPECT_TRUE(pak.CacheStale);
  EXPECT_FALSE(pak.CacheDamaged);
  EXPECT_EQ(pak.Count, 0);
  EXPECT_FALSE(pak.IsOpen());
}

TEST_F(HostileCacheTest, EntriesPlacedOutsideTheRealFileSendUsToTheFile) {
  const TPak fromFile(services, "D:\\lois.pak");
  const int64_t size = int64_t(std::filesystem::file_size(folder / "lois.pak"));
  const std::pair<uint32_t, uint32_t> placements[] = {
      {4, uint32_t(size)}, {uint32_t(size), 1}, {0xFFFFFFFF, 10}, {4, 0xFFFFFFFF}, {0x7FFFFFFF, 0x7FFFFFFF}};
  for (const auto& [offset, storedSize] : placements) {
    SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(storedSize));
    auto record = RecordFor("lois.pak", {{"LOIS.DC3", offset, storedSize, 0, ""}});
    TPak pak(services, *record, "D:\\");
    EXPECT_TRUE(pak.CacheStale);
    EXPECT_FALSE(pak.CacheDamaged);
    ASSERT_EQ(pak.Count, fromFile.Count);
    for (int32_t i = 1; i <= pak.Count; ++i) {
      EXPECT_EQ(pak.Entry(i).Offset, fromFile.Entry(i).Offset);
      EXPECT_EQ(pak.Entry(i).StoredSize, fromFile.Entry(i).StoredSize);
    }
    // The record's program flag is discarded along with its entries.
    EXPECT_FALSE(pak.HasProgram);
  }
}

TEST(LenString, ZeroOrNegativeLengthsReadAsEmpty) {
  THeapMemoryStream stream;
  WriteLenString(stream, "abc");
  WriteLenString(stream, "");
  // A length of -5 reads as empty and consumes only its four bytes, so the stream ends exactly at
  // its size.
  stream.WriteLe32(uint32_t(-5));
  stream.Seek(0);
  EXPECT_EQ(ReadLenString(stream), "abc");
  EXPECT_EQ(ReadLenString(stream), "");
  EXPECT_EQ(ReadLenString(stream), "");
  EXPECT_EQ(stream.Position(), stream.Size());
}

}  // namespace
}  // namespace zarno
