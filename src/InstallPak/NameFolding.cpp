/*
 * Builds, at static initialisation, a 256-entry byte table for folding names. It starts from the
 * identity, raises ASCII lower case, then sets upper-half bytes through the assignments in
 * BuildUpperTable. Package and entry names are stored folded, and FindEntry folds its query the
 * same way, so matches ignore case and accents.
 */
#include "InstallPak/NameFolding.h"

namespace zarno {

namespace {

constexpr std::array<uint8_t, 256> BuildUpperTable() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = uint8_t(i);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = uint8_t(c - 32);
  auto map = [&t](int from, int to, uint8_t value) {
    for (int c = from; c <= to; ++c) t[c] = value;
  };
  t[154] = 138, t[156] = 140, t[158] = 142, t[255] = 159;
  map(192, 197, 'A'), map(224, 229, 'A');
  t[230] = 198;
  t[199] = t[231] = 'C';
  map(200, 203, 'E'), map(232, 235, 'E');
  map(204, 207, 'I'), map(236, 239, 'I');
  t[240] = 208;
  t[209] = t[241] = 'N';
  map(210, 214, 'O'), map(242, 246, 'O');
  t[248] = 216;
  map(217, 220, 'U'), map(249, 252, 'U');
  t[221] = t[253] = 'Y';
  t[254] = 222;
  return t;
}

}  // namespace

const std::array<uint8_t, 256> UpperTable = BuildUpperTable();

// The name is cut first and then folded, so keep counts input bytes. For example,
// FoldedName("abc.dc3", 3) gives "ABC".
std::string FoldedName(std::string_view name, size_t keep) {
  std::string folded(name.substr(0, keep));
  for (char& c : folded) c = char(UpperTable[uint8_t(c)]);
  return folded;
}

std::string UpperCaseName(std::string_view name) { return FoldedName(name, 255); }

bool IsStoredRaw(std::string_view name) {
  size_t dot = name.find('.');
  // Only the first dot counts, and the three characters after it are compared. "a.b.gif" is tested
  // as "B.G" and is not raw, while "x.gifs" is tested as "GIF" and is raw.
  if (dot == std::string_view::npos || name.size() - dot - 1 < 3) return false;
  std::string ext = FoldedName(name.substr(dot + 1, 3), 3);
  for (const char* raw : {"DC3", "GIF", "JPG", "PAK", "FUL", "ZIP"})
    if (ext == raw) return true;
  return false;
}

}  // namespace zarno
