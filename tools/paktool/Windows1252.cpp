/*
 * Converts between UTF-8 and Windows-1252. A 32-entry table covers bytes 0x80 to 0x9F, and every
 * other byte maps to the code point of equal value. NextCharacter is the one UTF-8 decoder and
 * rejects malformed sequences; LooksLikeUtf8 and Utf8ToWindows1252 both walk the text with it.
 */
#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace zarno::paktool {

namespace {

// The characters of 0x80 to 0x9F; 0 marks the five bytes without one.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CharacterOf(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

std::optional<uint8_t> ByteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return uint8_t(c);
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c && c != 0) return uint8_t(0x80 + i);
  return std::nullopt;
}

// Decodes the character at `at` and moves past it; nothing for bytes that are not UTF-8.
std::optional<char32_t> NextCharacter(std::string_view text, size_t& at) {
  const uint8_t lead = uint8_t(text[at]);
  if (lead < 0x80) return ++at, lead;
  // The lead byte gives the length: 0xC0 to 0xDF two bytes, 0xE0 to 0xEF three, 0xF0 and above
  // four; a continuation byte as lead gives 0 and is rejected, as is any lead above 0xF4.
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
  // 0x7F >> length keeps the payload bits of the lead: for length 2 the mask is 0x1F, so lead 0xC3
  // gives 0x03.
  char32_t c = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const uint8_t next = uint8_t(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // For 0xC3 0xA9 this gives 0x03 << 6 | 0x29 = 0xE9.
    c = c << 6 | (next & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms (0xC0 0x80 decodes to 0, below 0x80), surrogates and values past 0x10FFFF are
  // refused.
  if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += length;
  return c;
}

}  // namespace

bool LooksLikeUtf8(std::string_view text) {
  bool multiByte = false;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    if (!NextCharacter(text, at)) return false;
    multiByte |= at - start > 1;
  }
  return multiByte;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
  std::string converted;
  for (size_t at = 0; at < text.size();) {
    const auto c = NextCharacter(text, at);
    const auto byte = c ? ByteOf(*c) : std::nullopt;
    if (!byte) return std::nullopt;
    converted += char(*byte);
  }
  return converted;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string utf8;
  for (char byte : text) {
    char32_t c = CharacterOf(uint8_t(byte));
    // Byte 0 maps to 0 in its own right; only the five empty table slots become U+FFFD.
    if (c == 0 && byte != 0) c = 0xFFFD;
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
      utf8 += char(0xC0 | c >> 6), utf8 += char(0x80 | (c & 0x3F));
    } else {
      utf8 += char(0xE0 | c >> 12), utf8 += char(0x80 | (c >> 6 & 0x3F)), utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace zarno::paktool
