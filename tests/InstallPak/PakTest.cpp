/*
 * Exercises the package reader TPak against packages made by the test writer, against byte images
 * built by hand, and against images damaged on purpose. The fixture maps drive D to a temporary
 * folder, so every package is opened as "D:\\name". It also collects each report the reader passes
 * to its callback. The tests cover lookup by folded name, extraction through ExtractTo,
 * ExtractStream, ExtractText and ExtractIni, and the flags derived from the directory. They also
 * check what the reader keeps and lists in Damage when a directory or an entry is unsound. Entries
 * are numbered from 1, and index 0 means "no entry" throughout.
 */
#include "InstallPak/Pak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "InstallPak/EntryPath.h"
#include "InstallPak/Lzo.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/PakFormat.h"
#include "InstallPak/PakWriter.h"
#include "System/ByteReader.h"
#include "System/Errors.h"
#include "System/FileStream.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/PathCases.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

using test::Bytes;

class PakTest : public ::testing::Test {
 protected:
  // Mapping D to the temporary folder is what lets Open and the hand-built tests address packages
  // as "D:\\name".
  PakTest() { services.MapDrive('D', folder.Path()); }

  // Writes the entries with the test writer, then opens the result; the callback appends each
  // report to reports, which some tests expect to stay empty.
  std::unique_ptr<TPak> Open(const std::vector<test::TestEntry>& entries, const std::string& name = "group.pak") {
    test::WritePak(folder / name, entries);
    return std::make_unique<TPak>(services, "D:\\" + name, [this](const std::string& m) { reports.push_back(m); });
  }
  // Drains one entry through ExtractTo into a memory stream and copies it out, so it can be
  // compared with the bytes that were written.
  std::vector<uint8_t> ReadWhole(TPak& pak, int32_t index) {
    THeapMemoryStream out;
    pak.ExtractTo(index, out);
    return {out.Memory(), out.Memory() + out.Size()};
  }

  test::TempFolder folder;
  HostServices services;
  std::vector<std::string> reports;
};

TEST_F(PakTest, ReadsBackWhatTheWriterStored) {
  // Random bytes barely compress while text-like ones do, so these two large entries take both the
  // raw and the compressed extraction paths.
  const auto big = test::RandomBytes(300000);
  const auto text = test::TextLikeBytes(400000);
  // The third entry is empty, which lets the test check a zero StoredSize that still extracts to
  // nothing.
  auto pak = Open({{"Données\\Été.jpg", big, 0x11223344}, {"lisez-moi.txt", text}, {"vide.zip", {}}});
  ASSERT_EQ(pak->Count, 3);
  EXPECT_TRUE(pak->Damage.empty());
  EXPECT_EQ(pak->FileName, "group.pak");
  EXPECT_EQ(pak->UpperName, "GROUP.PAK");

  // Lookup folds case and accents: "données\\ete.JPG" finds the entry written as
  // "Données\\Été.jpg", and Name holds the folded upper form "DONNEES\\ETE.JPG".
  int32_t photo = pak->FindEntry("données\\ete.JPG");
  ASSERT_EQ(photo, 1);
  EXPECT_EQ(pak->Entry(1).Name, "DONNEES\\ETE.JPG");
  EXPECT_EQ(pak->Entry(1).FileDate, 0x11223344);
  EXPECT_EQ(ReadWhole(*pak, photo), big);
  // ExtractStream must give the same bytes as ExtractTo for the same entry.
  auto stream = pak->ExtractStream(photo);
  EXPECT_EQ(std::vector<uint8_t>(stream->Memory(), stream->Memory() + stream->Size()), big);

  EXPECT_EQ(pak->ExtractText(pak->FindEntry("LISEZ-MOI.TXT")), std::string(text.begin(), text.end()));
  EXPECT_EQ(pak->Entry(3).StoredSize, 0);
  EXPECT_TRUE(ReadWhole(*pak, 3).empty());
  EXPECT_FALSE(pak->FullTextOnly);
  EXPECT_FALSE(pak->HasProgram);
}

TEST_F(PakTest, CopiesInChunksWithTheMaskContinuing) {
  // 262145 is 262144 + 1, so the last byte lies past a power-of-two size; per the test's name, the
  // byte mask has to carry on across chunks rather than restart.
  auto content = test::RandomBytes(262145, 7);
  auto pak = Open({{"a.gif", content}});
  EXPECT_EQ(ReadWhole(*pak, 1), content);
}

// The writer refuses names that fold alike; a package from elsewhere may
// hold them, so the second name is put into the directory afterwards.
void RenameInDirectory(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  auto bytes = test::ReadHostFile(file);
  std::vector<uint8_t> masked;
  // Directory names are stored with each byte XORed by kNameByteMask, so the search pattern is
  // masked the same way.
  for (char c : from) masked.push_back(uint8_t(c ^ kNameByteMask));
  auto at = std::search(bytes.begin(), bytes.end(), masked.begin(), masked.end());
  ASSERT_NE(at, bytes.end());
  // Equal lengths keep every later directory byte in place; the record's length byte is left as it
  // is.
  ASSERT_EQ(from.size(), to.size());
  for (char c : to) *at++ = uint8_t(c ^ kNameByteMask);
  test::WriteHostFile(file, bytes);
}

TEST_F(PakTest, ExtractsInAnyOrderWhereverTheFileWasLeft) {
  const std::vector<uint8_t> contents[] = {test::RandomBytes(1000, 8), test::RandomBytes(777, 9),
                                           test::TextLikeBytes(5000)};
  auto pak = Open({{"a.gif", contents[0]}, {"b.jpg", contents[1]}, {"c.txt", contents[2]}});
  // The order 3,2,1,2,3,1 moves backwards and forwards, so each extraction must seek to its own
  // entry rather than rely on where the previous read stopped.
  for (int32_t index : {3, 2, 1, 2, 3, 1}) {
    EXPECT_EQ(ReadWhole(*pak, index), contents[index - 1]) << index;
    pak->ExtractStream(2);  // leaves the file in the middle of another entry
  }
  THeapMemoryStream none;
  // Index 0 extracts nothing and leaves the output empty.
  pak->ExtractTo(0, none);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(PakTest, FindsTheFirstOfTwoNamesThatFoldAlike) {
  // The writer receives distinct names; the second becomes a duplicate only after the rename
  // below.
  test::WritePak(folder / "alike.pak", {{"Setup.ini", Bytes("[A]\nk=first\n")},
                                        {"SETUP.INX", Bytes("[A]\nk=second\n")}, {"ÉTÉ.TXT", Bytes("x")}});
  RenameInDirectory(folder / "alike.pak", "SETUP.INX", "SETUP.INI");
  auto pak = std::make_unique<TPak>(services, "D:\\alike.pak");
  ASSERT_EQ(pak->Entry(2).Name, "SETUP.INI");
  // Of the two entries now named SETUP.INI, FindEntry returns the lower index, so the INI read
  // below yields "first".
  EXPECT_EQ(pak->FindEntry("setup.ini"), 1);
  EXPECT_EQ(pak->ExtractIni(pak->FindEntry("SETUP.INI"))->ReadString("A", "k"), "first");
  // "ete.txt" finds "ÉTÉ.TXT" at index 3, because folding drops the accents.
  EXPECT_EQ(pak->FindEntry("ete.txt"), 3);
  EXPECT_EQ(pak->FindEntry("missing"), 0);
  EXPECT_EQ(pak->ExtractIni(0), nullptr);
  EXPECT_EQ(pak->ExtractStream(0), nullptr);
}

TEST_F(PakTest, MissingFileAndEmptyDirectory) {
  // A missing file yields an empty, closed package rather than an exception; later calls answer 0
  // or "" even for index 1.
  TPak missing(services, "D:\\nothing.pak");
  EXPECT_EQ(missing.Count, 0);
  EXPECT_FALSE(missing.FullTextOnly);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.FindEntry("X"), 0);
  EXPECT_EQ(missing.ExtractText(1), "");

  auto empty = Open({}, "empty.pak");
  EXPECT_EQ(empty->Count, 0);
  // With no entries FullTextOnly is true, while the missing file above leaves it false.
  EXPECT_TRUE(empty->FullTextOnly);
  EXPECT_TRUE(empty->Damage.empty());
}

TEST_F(PakTest, DerivesProgramFullTextAndLanguage) {
  // An .exe entry sets HasProgram.
  auto program = Open({{"Zarno3.exe", Bytes("MZ")}, {"RIZIVIDA.INI", Bytes("[Prefs]\n")}}, "prog.pak");
  EXPECT_TRUE(program->HasProgram);

  // Every entry here ends in .FUL, which sets FullTextOnly; FullTextName is the upper name without
  // its extension, "LOIS".
  auto fullText = Open({{"LOIS.FUL", Bytes("idx")}, {"ARRETS.ful", Bytes("idx")}}, "ful.pak");
  EXPECT_TRUE(fullText->FullTextOnly);
  EXPECT_EQ(fullText->Entry(1).FullTextName, "LOIS");
  EXPECT_TRUE(fullText->Entry(2).IsFullText);

  auto collections = Open({test::Collection("Lois.dc3", "Lois belges", "fr-BE", "lois"),
                           test::Collection("Wet.dc3", "Wetten", "nl", "wetten_en_besluiten_1234"),
                           {"readme.txt", Bytes("x")}},
                          "coll.pak");
  // The collections carry "fr-BE" and "nl", and Language comes out as the second one, upper-cased.
  EXPECT_EQ(collections->Language, "NL");
  EXPECT_EQ(collections->Entry(1).FullTextName, "LOIS");
  // "wetten_en_besluiten_1234" is cut to its first 20 characters and upper-cased, which gives
  // "WETTEN_EN_BESLUITEN_".
  EXPECT_EQ(collections->Entry(2).FullTextName, "WETTEN_EN_BESLUITEN_");
  ASSERT_NE(collections->Entry(1).Info(), nullptr);
  EXPECT_EQ(collections->Entry(1).Info()->ReadString("Info", "Version"), "Lois belges");
  // A non-collection entry has no Info.
  EXPECT_EQ(collections->Entry(3).Info(), nullptr);
  EXPECT_TRUE(reports.empty());
}

// A collection image with a chosen block table; blocks are (type, position, length, uncompressed length).
struct Block { uint8_t type; int32_t position, length, expected; };
// Lays out a collection image as follows: a two-byte little-endian mark, a block-count byte, a
// zero byte, then the body from offset 4 (so position 4 in the tests is the body's start), then
// one 31-byte record per block.
std::vector<uint8_t> CollectionWith(std::vector<uint8_t> body, const std::vector<Block>& blocks, uint16_t mark = 0x01FF) {
  std::vector<uint8_t> dc3 = {uint8_t(mark), uint8_t(mark >> 8), uint8_t(blocks.size()), 0};
  dc3.insert(dc3.end(), body.begin(), body.end());
  for (const Block& b : blocks) {
    // Record bytes not set below stay zero; the position goes at byte 0, the length at 4, the type
    // at 12 and the uncompressed length at 27.
    uint8_t record[31] = {};
    std::memcpy(record, &b.position, 4);
    std::memcpy(record + 4, &b.length, 4);
    record[12] = b.type;
    std::memcpy(record + 27, &b.expected, 4);
    dc3.insert(dc3.end(), record, record + 31);
  }
  return dc3;
}

TEST_F(PakTest, ReadsOnlyTheFirstInformationBlockAndSurvivesUnsoundTables) {
  std::string info = "[Info]\r\nLangue=DE\r\nVersion=Titel\r\n";
  std::vector<uint8_t> masked(info.begin(), info.end());
  // The info text is masked with kInfoTextMask before compression, so the reader must unmask it
  // after decompressing.
  for (auto& c : masked) c ^= kInfoTextMask;
  std::vector<uint8_t> stream = Lzo1xCompress(masked.data(), masked.size());
  const int32_t len = int32_t(stream.size()), n = int32_t(info.size());

  // "good" has a type-1 block before its type-2 block. "firstfails" has a first type-2 block whose
  // expected length is one too many, followed by a sound one. The remaining images test an old
  // mark, a block running past the entry, a negative position, huge and zero lengths, and a
  // one-byte entry.
  auto pak = Open({
      {"good.dc3", CollectionWith(stream, {{1, 4, len, n}, {2, 4, len, n}})},
      {"firstfails.dc3", CollectionWith(stream, {{2, 4, len, n + 1}, {2, 4, len, n}})},
      {"none.dc3", CollectionWith({}, {})},
      {"old.dc3", CollectionWith(stream, {{2, 4, len, n}}, 0x0100)},
      {"outside.dc3", CollectionWith(stream, {{2, 4, len + 100000, n}})},
      {"negative.dc3", CollectionWith(stream, {{2, -8, len, n}})},
      {"huge.dc3", CollectionWith(stream, {{2, 4, len, 0x7FFFFFFF}})},
      {"zero.dc3", CollectionWith(stream, {{2, 4, len, 0}})},
      {"short.dc3", {0xFF}},
  });
  auto titled = [&](const char* name) {
    const PakEntry& e = pak->Entry(pak->FindEntry(name));
    return e.Info() ? e.Info()->ReadString("Info", "Version") : "(none)";
  };
  EXPECT_EQ(titled("good.dc3"), "Titel");
  EXPECT_EQ(pak->Language, "DE");
  // None of these yields Info; "firstfails" shows the reader does not fall back to a later block.
  for (const char* name : {"firstfails.dc3", "none.dc3", "old.dc3", "outside.dc3", "negative.dc3", "huge.dc3",
                           "zero.dc3", "short.dc3"})
    EXPECT_EQ(titled(name), "(none)") << name;
  // Of all these images, only the old mark produces a report, once, naming the package's path.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "BUG: ancienne version de DC3\rD:\\group.pak");
  // A block table that claims more records than the entry holds.
  std::vector<uint8_t> lying = CollectionWith({}, {});
  // A count byte of 0xFF claims 255 records where there are none; Info stays null and one Damage
  // line is added.
  lying[2] = 0xFF;
  auto second = Open({{"lying.dc3", lying}}, "lying.pak");
  EXPECT_EQ(second->Entry(1).Info(), nullptr);
  EXPECT_EQ(second->Damage.size(), 1u);
}

TEST_F(PakTest, BlocksWithBytesAfterTheEndMarkerDecodeToTheirLength) {
  // These bytes follow each compressed stream, so decoding has to stop at the stream's end marker
  // and ignore whatever comes after.
  const std::vector<uint8_t> padding = {0, 0x11, 0, 0, 0xFF};
  const std::string info = "[Info]\r\nVersion=Titel\r\n";
  std::vector<uint8_t> masked(info.begin(), info.end());
  for (auto& c : masked) c ^= kInfoTextMask;
  std::vector<uint8_t> infoBlock = Lzo1xCompress(masked.data(), masked.size());
  infoBlock.insert(infoBlock.end(), padding.begin(), padding.end());
  const auto text = test::TextLikeBytes(3000);
  // CompressedEntry gives a four-byte length followed by the stream, the same layout the
  // hand-built test assembles below.
  std::vector<uint8_t> packed = CompressedEntry(text);
  packed.insert(packed.end(), padding.begin(), padding.end());
  std::vector<uint8_t> longer = packed;
  // LONGER.TXT claims one byte more than its stream decodes to.
  StoreLe32(longer.data(), uint32_t(text.size() + 1));
  {
    std::FILE* f = std::fopen((folder / "padded.pak").string().c_str(), "w+b");
    FileStream out(f);
    PakWriter writer(out);
    // The entries are handed over ready-made, so the padding stays inside their stored bytes.
    writer.AddStored("PADDED.DC3",
                     CollectionWith(infoBlock, {{2, 4, int32_t(infoBlock.size()), int32_t(info.size())}}), 0);
    writer.AddStored("PADDED.TXT", packed, 0);
    writer.AddStored("LONGER.TXT", longer, 0);
    writer.Finish();
  }
  TPak pak(services, "D:\\padded.pak");
  EXPECT_TRUE(pak.Damage.empty());
  ASSERT_NE(pak.Entry(1).Info(), nullptr);
  EXPECT_EQ(pak.Entry(1).Info()->ReadString("Info", "Version"), "Titel");
  // The padding is ignored and the text decodes exactly.
  EXPECT_EQ(pak.ExtractText(2), std::string(text.begin(), text.end()));
  // The length still has to be exact.
  EXPECT_EQ(pak.TryExtractText(3), std::nullopt);
}

TEST_F(PakTest, CompressedEntryWithAWrongLengthGivesNothing) {
  // "[A]\nk=v\n" is 8 bytes; the loop rewrites the length word to 7, 9 and 268435464.
  std::vector<uint8_t> stored = CompressedEntry(Bytes("[A]\nk=v\n"));
  for (int32_t delta : {-1, 1, 0x10000000}) {
    std::vector<uint8_t> wrong = stored;
    uint32_t length = uint32_t(8 + delta);
    std::memcpy(wrong.data(), &length, 4);
    // Each pass recreates w.pak, because "w+b" truncates the file.
    std::FILE* f = std::fopen((folder / "w.pak").string().c_str(), "w+b");
    FileStream out(f);
    PakWriter writer(out);
    writer.AddStored("A.INI", wrong, 0);
    writer.AddStored("B.INI", {1, 2}, 0);
    writer.Finish();
    out.Seek(0);
    TPak pak(services, "D:\\w.pak");
    // Any length that differs from what the stream decodes to yields "" and no INI.
    EXPECT_EQ(pak.ExtractText(1), "") << delta;
    EXPECT_EQ(pak.ExtractIni(1), nullptr);
    EXPECT_EQ(pak.ExtractText(2), "");
  }
}

// The directory of a package as bytes, to damage it by hand.
std::vector<uint8_t> DirectoryRecord(uint32_t offset, uint32_t size, const std::string& name) {
  std::vector<uint8_t> r(13);
  uint32_t words[3] = {offset ^ kOffsetMask, size ^ kStoredSizeMask, 0 ^ kFileDateMask};
  std::memcpy(r.data(), words, 12);
  r[12] = uint8_t(name.size());
  for (char c : name) r.push_back(uint8_t(c ^ kNameByteMask));
  return r;
}

// The image holds the masked directory position word and then the directory; the default position
// 4 places it right after that word, with no entry data.
std::vector<uint8_t> PakImage(const std::vector<uint8_t>& directory, uint32_t position = 4) {
  std::vector<uint8_t> image(4);
  uint32_t word = position ^ kDirectoryPositionMask;
  std::memcpy(image.data(), &word, 4);
  image.insert(image.end(), directory.begin(), directory.end());
  return image;
}

// A package assembled byte by byte from the format's description, without
// the writer: a raw entry and a compressed one, masked by the formula.
TEST_F(PakTest, ReadsAPackageMadeIndependentlyOfTheWriter) {
  auto mask = [](std::vector<uint8_t> bytes) {
    // Each byte is XORed with a value computed from its index within the entry, so the mask
    // restarts at 0 for every entry.
    for (size_t d = 0; d < bytes.size(); ++d) bytes[d] ^= uint8_t(((((2 * d) ^ 0x1B) + d) % 256) ^ 0xA3);
    return bytes;
  };
  const std::vector<uint8_t> raw = test::RandomBytes(700);
  const std::string text = "[Fonts]\r\nA.TTF=Font A\r\n";
  // The compressed entry is a four-byte little-endian uncompressed length (the text is under 256
  // bytes, so only the first byte is set) followed by the stream; this text is not info-masked.
  std::vector<uint8_t> packed = {uint8_t(text.size()), 0, 0, 0};
  const auto stream = Lzo1xCompress(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  packed.insert(packed.end(), stream.begin(), stream.end());

  std::vector<uint8_t> file(4);
  // The raw entry begins right after the four-byte position word, and the compressed one follows
  // it.
  const uint32_t rawAt = 4, packedAt = rawAt + uint32_t(raw.size());
  for (const auto& stored : {mask(raw), mask(packed)}) file.insert(file.end(), stored.begin(), stored.end());
  const uint32_t directory = uint32_t(file.size());
  auto record = [&](uint32_t offset, uint32_t size, uint32_t date, const std::string& name) {
    for (uint32_t word : {offset ^ 0x0A4D27B9u, size ^ 0x00E2D431u, date ^ 0x62C80F5Du})
      for (int b = 0; b < 4; ++b) file.push_back(uint8_t(word >> (8 * b)));
    file.push_back(uint8_t(name.size()));
    for (char c : name) file.push_back(uint8_t(c ^ 0x5A));
  };
  record(rawAt, uint32_t(raw.size()), 0x12345678, "pic.gif");
  record(packedAt, uint32_t(packed.size()), 0x22334455, "setup.ini");
  // The directory position is filled in last, once it is known to begin after both entries.
  for (int b = 0; b < 4; ++b) file[size_t(b)] = uint8_t((directory ^ 0x5B1E93C7u) >> (8 * b));
  test::WriteHostFile(folder / "hand.pak", file);

  TPak pak(services, "D:\\hand.pak");
  ASSERT_EQ(pak.Count, 2);
  EXPECT_TRUE(pak.Damage.empty());
  EXPECT_EQ(pak.Entry(1).Name, "PIC.GIF");
  EXPECT_EQ(pak.Entry(2).FileDate, 0x22334455);
  EXPECT_EQ(ReadWhole(pak, 1), raw);
  // The key "a.ttf" matches "A.TTF", so INI lookup ignores case.
  EXPECT_EQ(pak.ExtractIni(pak.FindEntry("SETUP.INI"))->ReadString("Fonts", "a.ttf"), "Font A");
}

TEST_F(PakTest, KeepsWhatIsSoundOfADamagedDirectory) {
  std::vector<uint8_t> directory;
  // 260 records of offset 0 and size 0 go in; the reader keeps the first 250 and adds one Damage
  // line.
  for (int i = 0; i < 260; ++i) {
    auto r = DirectoryRecord(0, 0, "F" + std::to_string(i));
    directory.insert(directory.end(), r.begin(), r.end());
  }
  test::WriteHostFile(folder / "many.pak", PakImage(directory));
  TPak many(services, "D:\\many.pak");
  EXPECT_EQ(many.Count, 250);
  // Entries count from 1, so entry 250 is "F249".
  EXPECT_EQ(many.Entry(250).Name, "F249");
  ASSERT_EQ(many.Damage.size(), 1u);
  EXPECT_NE(many.Damage[0].find("more than 250"), std::string::npos);

  auto two = DirectoryRecord(0, 0, "ONE");
  auto cut = DirectoryRecord(0, 0, "TWO-CUT-SHORT");
  // The second record loses its last three name bytes; "ONE" is kept and the cut is reported.
  two.insert(two.end(), cut.begin(), cut.end() - 3);
  test::WriteHostFile(folder / "cut.pak", PakImage(two));
  TPak shortened(services, "D:\\cut.pak");
  EXPECT_EQ(shortened.Count, 1);
  EXPECT_NE(shortened.Damage.at(0).find("cut short"), std::string::npos);

  // An entry whose stored bytes run past the end would install cut short: it is left out.
  std::vector<uint8_t> data = {0xAA, 0xBB};  // two stored bytes, then the directory
  // The data bytes lie at 4 and 5, with the directory at 6. SMALL.GIF at 4 with size 2 fits
  // exactly, while BIG.GIF at 2 with size 1000 runs past the end. HUGE.GIF with size 0xFFFFFFFF
  // exceeds any file, so only SMALL.GIF is listed, with two Damage lines.
  for (const auto& record : {DirectoryRecord(4, 2, "SMALL.GIF"), DirectoryRecord(2, 1000, "BIG.GIF"),
                             DirectoryRecord(4, 0xFFFFFFFF, "HUGE.GIF")})
    data.insert(data.end(), record.begin(), record.end());
  // Position 6 is the four-byte word plus the two data bytes.
  test::WriteHostFile(folder / "outside.pak", PakImage(data, 6));
  TPak outside(services, "D:\\outside.pak");
  ASSERT_EQ(outside.Count, 1);
  EXPECT_EQ(outside.Entry(1).Name, "SMALL.GIF");
  EXPECT_EQ(outside.FindEntry("BIG.GIF"), 0);
  ASSERT_EQ(outside.Damage.size(), 2u);
  EXPECT_NE(outside.Damage[0].find("BIG.GIF"), std::string::npos);

  // A file that shrinks once opened (a CD taken out) no longer holds the entry it listed.
  std::filesystem::resize_file(folder / "outside.pak", 5);
  // At 5 bytes SMALL.GIF (bytes 4 and 5) no longer fits, so the check is made again at extraction;
  // it throws PakDamage naming the entry and the package.
  EXPECT_THROW(outside.ExtractStream(1), PakDamage);
  THeapMemoryStream sink;
  try {
    outside.ExtractTo(1, sink);
    ADD_FAILURE() << "an entry beyond the file was extracted";
  } catch (const PakDamage& e) {
    EXPECT_STREQ(e.what(), "the entry \"SMALL.GIF\" of package \"outside.pak\": its stored bytes lie outside the file");
  }
  // ExtractText turns the same damage into "".
  EXPECT_EQ(outside.ExtractText(1), "");

  // The three images fail in different ways: two bytes are too short for the position word,
  // position 1000 lies past the end, and position 2 falls inside the word itself. Each gives no
  // entries and one Damage line.
  for (auto image : {std::vector<uint8_t>{1, 2}, PakImage({}, 1000), PakImage({}, 2)}) {
    test::WriteHostFile(folder / "bad.pak", image);
    TPak bad(services, "D:\\bad.pak");
    EXPECT_EQ(bad.Count, 0);
    EXPECT_EQ(bad.Damage.size(), 1u);
  }
}

// Every entry keeps its place, so the run can name the one it refuses.
TEST_F(PakTest, ReportsEveryNameThatCannotBeWrittenInsideTheDestination) {
  std::vector<uint8_t> directory;
  std::vector<std::string> expected;
  int32_t index = 0;
  for (const test::EntryNameCase& c : test::kEntryNameCases) {
    const auto record = DirectoryRecord(0, 0, c.name);
    directory.insert(directory.end(), record.begin(), record.end());
    ++index;
    // The expected line uses the 1-based index and the upper-cased name, in directory order.
    if (!c.safe) expected.push_back("entry " + std::to_string(index) + " (" + UpperCaseName(c.name) + "): " + kUnsafeNameDamage);
  }
  test::WriteHostFile(folder / "names.pak", PakImage(directory));
  TPak pak(services, "D:\\names.pak");
  // Refused names stay in the directory, so Count includes them and each message's index matches
  // its entry's position.
  EXPECT_EQ(pak.Count, index);
  std::vector<std::string> nameDamage;
  for (const std::string& line : pak.Damage)
    if (line.ends_with(kUnsafeNameDamage)) nameDamage.push_back(line);
  ASSERT_EQ(nameDamage.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(nameDamage[i], expected[i]);
}

}  // namespace
}  // namespace zarno
