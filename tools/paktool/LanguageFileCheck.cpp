/*
 * Checks a language file's text the way the setup will read it. The code in the file name, the
 * encoding, the line ends and the section names are checked on the raw text. The text is then
 * parsed as an INI file, and its messages section and window section are compared with the setup's
 * message table and wizard design. Unknown keys, bad bytes and placeholder mismatches become
 * problems; absent texts, which the setup shows in French, are gathered into one note for each
 * section. Keys are compared with AnsiSameText throughout.
 */
#include "LanguageFileCheck.h"

#include <algorithm>
#include <cstdint>

#include "IniLang/LanguageCodes.h"
#include "IniLang/Messages.h"
#include "InstallPak/IniFile.h"
#include "InstallPak/NameFolding.h"
#include "Wizard/WizardDesign.h"
#include "Windows1252.h"

namespace zarno::paktool {

namespace {

// The wizard window's texts that a translation replaces; every other text of
// the window is set by the program while it runs.
constexpr std::string_view kTranslatedWindowKeys[] = {
    "Caption",        "Label1.Caption",         "Label2.Caption",         "Label3.Caption",
    "RadioToDo.Caption", "RadioToDo.items[0]",  "RadioToDo.items[1]",     "RadioToDo.items[2]",
    "Label4.Caption", "Label5.Caption",         "Label6.Caption",         "btnPath.Hint",
    "CheckIconStart.Caption", "CheckIconDesktop.Caption", "CheckControlPanel.Caption",
    "CheckUpdate.Caption", "CheckUpdate.Hint",  "Label7.Caption",         "Label8.Caption",
    "BtnPrevious.Caption", "BtnNext.Caption",   "BtnCancel.Caption",      "BtnFinish.Caption"};

constexpr std::string_view kMessagesSection = "Messages";

// Matches the property (case-insensitive), then one or more digits, then "]": "items[12]" against
// "items[" gives the index "12" and true, while "items[1a]" is false. The size test rejects
// "items[]", which has no room for a digit.
bool EndsWithIndex(std::string_view rest, std::string_view property) {
  if (rest.size() <= property.size() + 1 || !AnsiSameText(rest.substr(0, property.size()), property)) return false;
  const std::string_view index = rest.substr(property.size(), rest.size() - property.size() - 1);
  return rest.back() == ']' && index.size() > 0 &&
         std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<control>.<property>" of a control of the window, or one of the window's own keys.
bool IsWindowKey(std::string_view key) {
  // The window's own keys carry no control name.
  for (std::string_view own : {"Caption", "font.name", "font.size"})
    if (AnsiSameText(key, own)) return true;
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view control = key.substr(0, dot), rest = key.substr(dot + 1);
  const auto design = WizardDesign();
  // The key splits at its first dot, so "Label1.Font.name" gives the control "Label1" and the rest
  // "Font.name"; the control must be in the wizard design.
  if (std::none_of(design.begin(), design.end(), [&](const ControlDesign& d) { return AnsiSameText(d.name, control); }))
    return false;
  for (std::string_view property : {"Caption", "Hint", "Font.name", "Font.size"})
    if (AnsiSameText(rest, property)) return true;
  return EndsWithIndex(rest, "lines[") || EndsWithIndex(rest, "items[");
}

bool IsMessageKey(std::string_view key) {
  return std::any_of(kMessageTable.begin(), kMessageTable.end(),
                     [&](const Message& m) { return AnsiSameText(m.key, key); });
}

// Counts occurrences that do not overlap, because the search resumes after each match: "%d of %d"
// holds "%d" twice.
size_t Count(std::string_view text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A lone LF or CR; the number of the first such line, 0 when every line ends in CR LF.
size_t FirstLineWithoutCrLf(std::string_view text) {
  size_t line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (crLf) ++i, ++line;
    else if (text[i] == '\n' || text[i] == '\r') return line;
  }
  return 0;
}

// The five bytes that Windows-1252 leaves without a character; the line of the first, 0 when there is none.
size_t FirstLineWithUndefinedByte(std::string_view text) {
  size_t line = 1;
  for (char c : text) {
    const uint8_t byte = uint8_t(c);
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) return line;
    if (c == '\n') ++line;
  }
  return 0;
}

// Splits at each CR or LF (a CR LF pair yields an empty line in between) and keeps the text
// between the brackets of each trimmed line such as "[Messages]". "[]" fails the size test, and
// duplicate names are kept.
std::vector<std::string> SectionNames(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') names.emplace_back(line.substr(1, line.size() - 2));
    start = end + 1;
  }
  return names;
}

std::string Join(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// First reports each key in the messages section that the table does not know, then walks the
// table. Each text that is present must hold as many "%s" and as many "%d" as the French text,
// since the setup fills those in: a French text with one "%s" translated with none is reported as
// holding 0 where the setup fills in 1.
void CheckMessages(const IniFile& ini, Findings& findings) {
  auto& problems = findings.problems;
  for (const std::string& key : ini.Keys(kMessagesSection))
    if (!IsMessageKey(key)) problems.push_back("[Messages] " + key + ": not a message the setup shows");
  std::vector<std::string> missing;
  for (const Message& m : kMessageTable) {
    const std::string value = ini.ReadString(kMessagesSection, m.key);
    // An empty value counts as missing, so it is noted and its placeholders are not checked.
    if (value.empty()) {
      missing.emplace_back(m.key);
      continue;
    }
    for (std::string_view placeholder : {"%s", "%d"})
      if (Count(value, placeholder) != Count(m.french, placeholder))
        problems.push_back("[Messages] " + std::string(m.key) + ": holds " + std::to_string(Count(value, placeholder)) +
                           " \"" + std::string(placeholder) + "\" where the setup fills in " +
                           std::to_string(Count(m.french, placeholder)));
  }
  if (!missing.empty()) findings.notes.push_back("[Messages] missing, shown in French: " + Join(missing));
}

// The same two passes for the section named by kWizardFormName: keys that IsWindowKey rejects are
// problems, and each translated window text left empty is noted.
void CheckWindow(const IniFile& ini, Findings& findings) {
  auto& problems = findings.problems;
  for (const std::string& key : ini.Keys(kWizardFormName))
    if (!IsWindowKey(key)) problems.push_back("[Form1] " + key + ": not a text of the window");
  std::vector<std::string> missing;
  for (std::string_view key : kTranslatedWindowKeys)
    if (ini.ReadString(kWizardFormName, key).empty()) missing.emplace_back(key);
  if (!missing.empty()) findings.notes.push_back("[Form1] missing, shown in French: " + Join(missing));
}

}  // namespace

// Six characters whose last four are ".MSG" in any case, such as "fr.msg"; whether the first two
// form a known code is checked later, in CheckLanguageFile.
bool IsLanguageFileName(std::string_view name) {
  return name.size() == 6 && UpperCaseName(name.substr(2)) == ".MSG";
}

Findings CheckLanguageFile(std::string_view entryName, std::string_view text) {
  Findings findings;
  auto& problems = findings.problems;
  // Only a "<code>.MSG" name is held to the list of codes; other names skip this test.
  if (IsLanguageFileName(entryName) && FindLanguageCode(UpperCaseName(entryName.substr(0, 2))) < 0)
    problems.push_back("\"" + std::string(entryName.substr(0, 2)) + "\" is none of the 53 language codes");
  // At most one encoding problem is reported: a text that reads as UTF-8 is not also searched for
  // undefined bytes.
  if (LooksLikeUtf8(text))
    problems.push_back("written in UTF-8; the setup reads Windows-1252 and would show its accents garbled");
  else if (const size_t line = FirstLineWithUndefinedByte(text))
    problems.push_back("line " + std::to_string(line) + " holds a byte that is no Windows-1252 character");
  if (const size_t line = FirstLineWithoutCrLf(text))
    problems.push_back("line " + std::to_string(line) + " does not end in CR LF");
  for (const std::string& section : SectionNames(text))
    if (!AnsiSameText(section, kMessagesSection) && !AnsiSameText(section, kWizardFormName))
      problems.push_back("[" + section + "]: a section the setup does not read");
  // The file is parsed only after the raw checks, because those need the line ends and brackets
  // exactly as written.
  const IniFile ini(text);
  CheckMessages(ini, findings);
  CheckWindow(ini, findings);
  return findings;
}

}  // namespace zarno::paktool
