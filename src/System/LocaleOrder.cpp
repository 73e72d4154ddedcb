#include "System/LocaleOrder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zarno {

namespace {

// Every character that counts at the first level, in the order
// CompareStringA gives single characters (English, United States, measured
// under Wine). "<" starts a new base letter or symbol, "~" a variant of the
// one before (an accent, a superscript), "=" the other case of the one
// before.
constexpr char kOrder[] =
    "<\x20<\xa0<\x09<\x0a<\x0b<\x0c<\x0d<\x21<\x22<\x23<\x24<\x25<\x26<\x28<\x29<\x2a"
    "<\x2c<\x2e<\x2f<\x3a<\x3b<\x3f<\x40<\x5b<\x5c<\x5d<\x5e=\x88<\x5f<\x60<\x7b<\x7c"
    "<\x7d<\x7e<\xa1<\xa6<\xa8<\xaf<\xb4<\xb8<\xbf<\x98<\x91<\x92<\x82<\x93<\x94<\x84"
    "<\x8b<\x9b<\xa2<\xa3<\xa4<\xa5<\x80<\x2b<\x3c<\x3d<\x3e<\xb1<\xab<\xbb<\xd7<\xf7"
    "<\xa7<\xa9<\xac<\xae<\xb0<\xb5<\xb6<\xb7<\x85<\x86<\x87<\x95<\x89<\x81~\x8d~\x8f"
    "~\x90~\x9d<\x30<\xbc<\xbd<\xbe<\x31~\xb9<\x32~\xb2<\x33~\xb3<\x34<\x35<\x36<\x37"
    "<\x38<\x39<\x41=\x61~\xaa~\xc1=\xe1~\xc0=\xe0~\xc2=\xe2~\xc4=\xe4~\xc3=\xe3~\xc5"
    "=\xe5<\xc6=\xe6<\x42=\x62<\x43=\x63~\xc7=\xe7<\x44=\x64~\xd0=\xf0<\x45=\x65~\xc9"
    "=\xe9~\xc8=\xe8~\xca=\xea~\xcb=\xeb<\x46=\x66~\x83<\x47=\x67<\x48=\x68<\x49=\x69"
    "~\xcd=\xed~\xcc=\xec~\xce=\xee~\xcf=\xef<\x4a=\x6a<\x4b=\x6b<\x4c=\x6c<\x4d=\x6d"
    "<\x4e=\x6e~\xd1=\xf1<\x4f=\x6f~\xba~\xd3=\xf3~\xd2=\xf2~\xd4=\xf4~\xd6=\xf6~\xd5"
    "=\xf5~\xd8=\xf8<\x8c=\x9c<\x50=\x70<\x51=\x71<\x52=\x72<\x53=\x73~\x8a=\x9a<\xdf"
    "<\x54=\x74<\xde=\xfe<\x99<\x55=\x75~\xda=\xfa~\xd9=\xf9~\xdb=\xfb~\xdc=\xfc<\x56"
    "=\x76<\x57=\x77<\x58=\x78<\x59=\x79~\xdd=\xfd~\x9f=\xff<\x5a=\x7a~\x8e=\x9e";

// Weighed only between texts otherwise equal, in this order.
constexpr std::string_view kWordIgnorable =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e"
    "\x1f\x7f'-\x96\x97";
constexpr char kSoftHyphen = '\xad';

struct Expansion {
  char letter;
  char expanded[3];
};
constexpr std::array<Expansion, 7> kExpansions = {{{'\xc6', "ae"}, {'\xe6', "ae"}, {'\x8c', "oe"}, {'\x9c', "oe"},
                                                   {'\xdf', "ss"}, {'\xde', "th"}, {'\xfe', "th"}}};

struct Weight {
  uint16_t primary = 0;
  uint16_t variant = 0;
};

struct Table {
  std::array<Weight, 256> weights{};
  std::array<uint8_t, 256> ignorableRank{};  // 0: not ignorable
  std::array<const char*, 256> expansion{};

  Table() {
    Weight current;
    for (size_t i = 0; i + 1 < sizeof kOrder; i += 2) {
      if (kOrder[i] == '<') current = {uint16_t(current.primary + 1), 0};
      if (kOrder[i] == '~') ++current.variant;
      weights[uint8_t(kOrder[i + 1])] = current;
    }
    for (size_t i = 0; i < kWordIgnorable.size(); ++i) ignorableRank[uint8_t(kWordIgnorable[i])] = uint8_t(i + 1);
    for (const Expansion& e : kExpansions) expansion[uint8_t(e.letter)] = e.expanded;
  }
};

const Table& Weights() {
  static const Table table;
  return table;
}

struct Special {
  size_t position;
  uint8_t rank;
};

// A text's weights: what counts at the first two levels, and the
// characters that count only after them.
struct SortKey {
  std::vector<Weight> letters;
  std::vector<Special> specials;
};

SortKey KeyOf(std::string_view text) {
  const Table& table = Weights();
  SortKey key;
  size_t position = 0;  // soft hyphens are not even counted
  for (const char letter : text) {
    const uint8_t c = uint8_t(letter);
    if (letter == kSoftHyphen) continue;
    ++position;
    if (table.ignorableRank[c] || c == 0) {
      key.specials.push_back({position, table.ignorableRank[c]});
    } else if (const char* expanded = table.expansion[c]) {
      for (; *expanded; ++expanded) key.letters.push_back(table.weights[uint8_t(*expanded)]);
    } else {
      key.letters.push_back(table.weights[c]);
    }
  }
  return key;
}

int Sign(int value) { return (value > 0) - (value < 0); }

template <typename Field>
int CompareLetters(const std::vector<Weight>& a, const std::vector<Weight>& b, Field field) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (field(a[i]) != field(b[i])) return field(a[i]) < field(b[i]) ? -1 : 1;
  return Sign(int(a.size()) - int(b.size()));
}

// An ignorable character earlier in the text weighs more.
int CompareSpecials(const std::vector<Special>& a, const std::vector<Special>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].position != b[i].position) return a[i].position < b[i].position ? 1 : -1;
    if (a[i].rank != b[i].rank) return a[i].rank < b[i].rank ? -1 : 1;
  }
  return Sign(int(a.size()) - int(b.size()));
}

}  // namespace

int LocaleCompareText(std::string_view a, std::string_view b) {
  const SortKey x = KeyOf(a), y = KeyOf(b);
  if (int order = CompareLetters(x.letters, y.letters, [](Weight w) { return w.primary; })) return order;
  if (int order = CompareLetters(x.letters, y.letters, [](Weight w) { return w.variant; })) return order;
  return CompareSpecials(x.specials, y.specials);
}

}  // namespace zarno
