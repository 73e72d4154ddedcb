/*
 * Checks name folding over the UpperTable, the rule that decides whether an entry is stored raw,
 * and the position-based entry mask.
 */
#include "InstallPak/NameFolding.h"

#include <gtest/gtest.h>

#include "InstallPak/PakFormat.h"

namespace zarno {
namespace {

TEST(NameFolding, FoldsCaseAndAccentsOfWindows1252) {
  // Each pair pins one table slot; pairs mapping a code to itself require the table to leave it
  // unchanged.
  struct Case { int from, to; } cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'}, {128, 128}, {153, 153}, {154, 138}, {155, 155},
      {156, 140}, {157, 157}, {158, 142}, {159, 159}, {191, 191}, {192, 'A'}, {197, 'A'}, {198, 198},
      {199, 'C'}, {200, 'E'}, {203, 'E'}, {204, 'I'}, {208, 208}, {209, 'N'}, {214, 'O'}, {215, 215},
      {216, 216}, {217, 'U'}, {221, 'Y'}, {222, 222}, {223, 223}, {224, 'A'}, {230, 198}, {231, 'C'},
      {233, 'E'}, {239, 'I'}, {240, 208}, {241, 'N'}, {246, 'O'}, {247, 247}, {248, 216}, {252, 'U'},
      {253, 'Y'}, {254, 222}, {255, 159}};
  for (const auto& c : cases) EXPECT_EQ(UpperTable[c.from], c.to) << c.from;
  EXPECT_EQ(UpperCaseName("Réf-été.dc3"), "REF-ETE.DC3");
  // Folded names are capped at 255 characters.
  EXPECT_EQ(UpperCaseName(std::string(300, 'x')).size(), 255u);
}

TEST(NameFolding, TellsRawFromCompressedByTheThreeCharactersAfterTheFirstDot) {
  // Only the three characters after the first dot count, in any case: "A.DC3.BAK" and "x.zip.txt"
  // are raw, while "a.b.gif", "x.txt.zip" and the two-character "a.jp" are not.
  struct Case { const char* name; bool raw; } cases[] = {
      {"photo.jpg", true}, {"A.DC3", true}, {"A.DC3.BAK", true}, {"x.zip.txt", true}, {"s.Gif", true},
      {"p.pak", true},     {"i.FUL", true}, {"photo", false},    {"a.jp", false},      {"a.b.gif", false},
      {"A.B.DC3", false},  {"x.txt.zip", false}, {"setup.ini", false}, {"a.", false}};
  for (const auto& c : cases) EXPECT_EQ(IsStoredRaw(c.name), c.raw) << c.name;
}

TEST(EntryMask, RepeatsEvery256BytesAndMasksAnyStretchAlone) {
  // The shown expressions give 0xB8 for position 0 and 0xB9 for position 1.
  EXPECT_EQ(EntryMask(0), (0x1B + 0) ^ 0xA3);
  EXPECT_EQ(EntryMask(1), ((2 ^ 0x1B) + 1) ^ 0xA3);
  for (uint64_t d = 0; d < 600; ++d) EXPECT_EQ(EntryMask(d), EntryMask(d + 256 * 1000));

  std::vector<uint8_t> whole(1000, 0x5C);
  ApplyEntryMask(whole.data(), whole.size(), 0);
  // Masking the already-masked tail at its own start position gives back the original bytes. So
  // the mask depends only on absolute position, and applying it twice undoes it.
  for (size_t start : {0u, 1u, 7u, 255u, 256u, 513u}) {
    std::vector<uint8_t> piece(whole.begin() + long(start), whole.end());
    ApplyEntryMask(piece.data(), piece.size(), start);
    EXPECT_EQ(piece, std::vector<uint8_t>(piece.size(), 0x5C)) << start;
  }
}

}  // namespace
}  // namespace zarno
