#pragma once
// The in-memory INI text of language files, "SETUP.INI", collection
// information texts and the installed configuration file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarno {

class SystemServices;

class IniFile {
 public:
  IniFile() = default;
  // The text ends at its first NUL byte; lines end at CR LF, LF or CR.
  explicit IniFile(std::string_view text) { LoadText(text); }
  static IniFile LoadFromFile(SystemServices& services, const std::string& path);

  void LoadText(std::string_view text);
  bool Empty() const { return sections_.empty(); }

  // The value, or "" when the section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key) const;
  // Decimal, or hexadecimal after "0x"; anything else gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  bool SectionExists(std::string_view section) const;
  // The keys of a section in order, the last of each repeated key only once.
  std::vector<std::string> Keys(std::string_view section) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Every section as "[name]", its lines, one empty line; CR LF line ends.
  std::string SaveText() const;
  void SaveToFile(SystemServices& services, const std::string& path) const;

 private:
  // Texts are kept as stretches of one buffer, so that loading a small text
  // costs a few allocations, however many lines it has.
  struct Span {
    uint32_t at = 0, size = 0;
  };
  struct Line {
    Span key;    // empty when the line has no '='
    Span value;  // the whole line when it has no '='
    bool hasKey = false;
  };
  struct Section {
    Span name;
    std::vector<Line> lines;
  };
  std::string_view View(Span span) const { return std::string_view(storage_).substr(span.at, span.size); }
  Span Keep(std::string_view text);
  const Section* FindSection(std::string_view name) const;
  const Line* FindLine(const Section& section, std::string_view key) const;

  std::string storage_;
  std::vector<Section> sections_;
};

// One value of an INI text, read by the same rules as IniFile::ReadString
// without building the object: for the few keys start-up needs of thousands
// of texts.
std::string IniValue(std::string_view text, std::string_view section, std::string_view key);

// Upper case in the Windows-1252 code page (é to É), for names compared
// without regard to case.
char AnsiUpper(char c);
bool AnsiSameText(std::string_view a, std::string_view b);
// Removes leading and trailing characters 0 to 32.
std::string_view Trim(std::string_view s);

}  // namespace zarno
