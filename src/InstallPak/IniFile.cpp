/*
 * Parses INI text into sections of lines and stores each key, value and section name as an offset
 * and length into one owned buffer. It finds names without regard to case under AnsiUpper, and it
 * can write the sections back out as text. LoadText copies the text into storage_ and records
 * spans that point into that copy. WriteString appends new text to the same buffer, which is why
 * spans hold offsets rather than views. Lookups search backwards, so the last of a repeated
 * section or key wins. IniValue applies the same rules straight to a text, without building the
 * object.
 */
#include "InstallPak/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "System/SystemServices.h"
#include "System/WholeFile.h"

namespace zarno {

// Lower-case ASCII letters and the range 0xE0 to 0xFE, except 0xF7, move down by 0x20. Four more
// upper-half bytes are mapped through the switch, and every other byte is returned unchanged.
char AnsiUpper(char c) {
  auto u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return char(u - 0x20);
  switch (u) {
    case 0x9A: return char(0x8A);
    case 0x9C: return char(0x8C);
    case 0x9E: return char(0x8E);
    case 0xFF: return char(0x9F);
    default: return c;
  }
}

// Sizes are compared first, so std::equal never reads past b. For example, "Info" matches "INFO"
// but not "Info ".
bool AnsiSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AnsiUpper(x) == AnsiUpper(y); });
}

// The result is a subview of s into the same memory, and LoadText's spanOf depends on that. A view
// of only blanks becomes empty.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The bytes go through the text constructor, so a file is parsed exactly like a text passed in
// directly.
IniFile IniFile::LoadFromFile(SystemServices& services, const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(services, path);
  return IniFile(std::string(bytes.begin(), bytes.end()));
}

// Appending may reallocate storage_, so the span records where the text landed rather than
// pointing at it.
IniFile::Span IniFile::Keep(std::string_view text) {
  Span span{uint32_t(storage_.size()), uint32_t(text.size())};
  storage_.append(text);
  return span;
}

namespace {

// Calls onLine with each line that is not blank or a comment, trimmed. The
// text ends at its first NUL byte; lines end at CR LF, LF or CR.
template <typename OnLine> void ForEachIniLine(std::string_view text, OnLine onLine) {
  text = text.substr(0, text.find('\0'));
  // The next CR and the next LF, each found with one memchr pass over the
  // text in all: start-up splits thousands of texts.
  auto nextOf = [&text](char c, size_t from) {
    const void* at = std::memchr(text.data() + from, c, text.size() - from);
    return at ? size_t(static_cast<const char*>(at) - text.data()) : text.size();
  };
  size_t cr = nextOf('\r', 0), lf = nextOf('\n', 0);
  size_t pos = 0;
  while (pos < text.size()) {
    // A cached CR or LF position is reused until pos passes it, so each character is searched only
    // once over the whole text.
    if (cr < pos) cr = nextOf('\r', pos);
    if (lf < pos) lf = nextOf('\n', pos);
    const size_t end = std::min(cr, lf);
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    // CR LF is skipped as one line end, and a lone CR or LF as one each. For "a\n\rb" this gives
    // "a", then an empty line, which is dropped, then "b".
    if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    // Only a line whose first non-blank character is ';' is a comment; a ';' later in a line stays
    // in the value.
    if (!line.empty() && line[0] != ';') onLine(line);
  }
}

// The line is already trimmed, so "[]" is a header with an empty name.
bool IsSectionHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// Blanks inside the brackets are dropped, so "[ Info ]" names the section Info.
std::string_view SectionName(std::string_view header) { return Trim(header.substr(1, header.size() - 2)); }

}  // namespace

void IniFile::LoadText(std::string_view text) {
  sections_.clear();
  // Because the copy is cut at the first NUL, the cut in ForEachIniLine changes nothing. Every
  // span below is an offset into this copy.
  storage_.assign(text.substr(0, text.find('\0')));
  const std::string_view all(storage_);
  // This works only because ForEachIniLine and Trim return subviews of all, never copies.
  auto spanOf = [&all](std::string_view part) { return Span{uint32_t(part.data() - all.data()), uint32_t(part.size())}; };
  ForEachIniLine(all, [&](std::string_view line) {
    if (IsSectionHeader(line)) {
      // A repeated header adds a second Section, and FindSection later picks the last one.
      sections_.push_back({spanOf(SectionName(line)), {}});
      sections_.back().lines.reserve(8);
    } else if (!sections_.empty()) {
      // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". A line
      // without '=' is kept whole as its value, so SaveText writes it back trimmed.
      size_t eq = line.find('=');
      if (eq == std::string_view::npos)
        sections_.back().lines.push_back({{}, spanOf(line), false});
      else
        sections_.back().lines.push_back({spanOf(Trim(line.substr(0, eq))), spanOf(Trim(line.substr(eq + 1))), true});
    }
  });
}

std::string IniValue(std::string_view text, std::string_view section, std::string_view key) {
  std::string_view value;
  bool inSection = false;
  ForEachIniLine(text, [&](std::string_view line) {
    if (IsSectionHeader(line)) {
      inSection = AnsiSameText(SectionName(line), section);
      if (inSection) value = {};  // a later section of that name hides the earlier one
      return;
    }
    // Lines before any header never match, because inSection starts false.
    const size_t eq = line.find('=');
    if (inSection && eq != std::string_view::npos && AnsiSameText(Trim(line.substr(0, eq)), key))
      value = Trim(line.substr(eq + 1));
  });
  // value views into text, so it is copied out here.
  return std::string(value);
}

// Searches from the end, so the last section of a repeated name wins, as in IniValue.
const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
    if (AnsiSameText(View(it->name), name)) return &*it;
  return nullptr;
}

// Searches from the end, so the last line with the key wins.
const IniFile::Line* IniFile::FindLine(const Section& section, std::string_view key) const {
  for (auto it = section.lines.rbegin(); it != section.lines.rend(); ++it)
    if (it->hasKey && AnsiSameText(View(it->key), key)) return &*it;
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  const Line* line = s ? FindLine(*s, key) : nullptr;
  return line ? std::string(View(line->value)) : std::string();
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
  std::string text = ReadString(section, key);
  const char* first = text.data();
  const char* last = first + text.size();
  // Hex needs at least one digit after "0x". A bare "0x" falls through to the decimal path, where
  // parsing stops at 'x' and the fallback is returned. The hex digits are read unsigned and then
  // cast, so "0xFFFFFFFF" gives -1.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(first + 2, last, value, 16);
    return ec == std::errc() && end == last ? int32_t(value) : fallback;
  }
  int32_t value = 0;
  // from_chars rejects '+', so it is skipped by hand. The whole text must be consumed, so "12a"
  // gives the fallback, and so does a value out of range.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value, 10);
  return ec == std::errc() && end == last && first != last ? value : fallback;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const Section* s = FindSection(section);
  if (!s) return keys;
  for (const Line& line : s->lines) {
    // A key is listed only at its last occurrence, because FindLine returns the last match. For
    // lines a, b, a the result is "b", "a".
    if (!line.hasKey || FindLine(*s, View(line.key)) != &line) continue;
    keys.emplace_back(View(line.key));
  }
  return keys;
}

// A missing section is appended at the end. A found key keeps its place and its spelling, and only
// its value span changes. A new key goes to the end of the section. Replaced text stays in
// storage_ with nothing pointing at it.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  auto* s = const_cast<Section*>(FindSection(section));
  // emplace_back may move the other sections, but s points at the new last one.
  if (!s) s = &sections_.emplace_back(Section{Keep(section), {}});
  if (auto* line = const_cast<Line*>(FindLine(*s, key))) {
    line->value = Keep(value);
    return;
  }
  const Span keySpan = Keep(key);
  s->lines.push_back({keySpan, Keep(value), true});
}

// Comments and lines before the first header were dropped on load, so they do not reappear when
// saving. Lines without a key are written without '='.
std::string IniFile::SaveText() const {
  std::string text;
  for (const Section& s : sections_) {
    text.append("[").append(View(s.name)).append("]\r\n");
    for (const Line& line : s.lines) {
      if (line.hasKey) text.append(View(line.key)).append("=");
      text.append(View(line.value)).append("\r\n");
    }
    text += "\r\n";
  }
  return text;
}

void IniFile::SaveToFile(SystemServices& services, const std::string& path) const {
  std::string text = SaveText();
  services.CreateFile(path)->WriteBuffer(text.data(), text.size());
}

}  // namespace zarno
