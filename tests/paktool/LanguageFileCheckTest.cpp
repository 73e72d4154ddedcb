/*
 * Tests the Windows-1252 conversions and CheckLanguageFile. SoundFile builds a language file that
 * should raise nothing: every message key of kMessageTable and every window text, all lines ending
 * in CR LF. Each message value carries the same % placeholders as the French text. The tests spoil
 * that file one way at a time through Replaced. They expect exactly one problem starting with the
 * expected text or, when texts are left out, notes naming the texts that will be shown in French.
 */
#include "LanguageFileCheck.h"

#include <gtest/gtest.h>

#include "IniLang/Messages.h"
#include "Windows1252.h"

namespace zarno::paktool {
namespace {

// In C++20 a u8 literal is made of char8_t; the cast views the same UTF-8 bytes as char so they
// compare with std::string.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Expected bytes are those of the Windows-1252 code page chart.
TEST(Windows1252, ConvertsUtf8AndRefusesWhatItCannotHold) {
  // No value (nullopt) is expected where the text holds a character Windows-1252 lacks, or bytes
  // that are not valid UTF-8.
  const struct Case { std::string utf8; std::optional<std::string> converted; } cases[] = {
      {"plain.txt", "plain.txt"},
      {Utf8(u8"Été"), "\xC9t\xE9"},
      {Utf8(u8"€ Œuvre – “ÿ”"), "\x80 \x8Cuvre \x96 \x93\xFF\x94"},
      {Utf8(u8"Ωmega"), std::nullopt},
      {Utf8(u8"日本"), std::nullopt},
      {"\xC3", std::nullopt},            // cut short
      {"\xC0\xA9", std::nullopt},        // overlong
      {"\xED\xA0\x80", std::nullopt},    // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.converted) << c.utf8;
  EXPECT_EQ(Windows1252ToUtf8("\xC9t\xE9 \x80"), Utf8(u8"Été €"));
}

// Plain ASCII counts as not UTF-8, and a single invalid byte after valid sequences makes the whole
// text count as Windows-1252.
TEST(Windows1252, TellsUtf8FromWindows1252) {
  EXPECT_TRUE(LooksLikeUtf8(Utf8(u8"Éditions")));
  EXPECT_FALSE(LooksLikeUtf8("\xC9" "ditions"));
  EXPECT_FALSE(LooksLikeUtf8("plain ASCII"));
  EXPECT_FALSE(LooksLikeUtf8("\xC3\x89 then \xE9"));  // one stray byte makes it Windows-1252
}

// A complete, sound file, to be spoilt one way at a time.
std::string SoundFile() {
  std::string text = "[Messages]\r\n";
  for (const Message& m : kMessageTable) {
    std::string value = "x";
    // For each '%' in the French text, '%' and the character after it are added to the value. A
    // French text holding %s and then %d gives "x %s %d", so the placeholder counts always match.
    for (size_t at = m.french.find('%'); at != std::string_view::npos; at = m.french.find('%', at + 1))
      value += " %" + std::string(1, m.french[at + 1]);
    text += std::string(m.key) + "=" + value + "\r\n";
  }
  // [Form1] gets the window caption and font name, then each listed text set to "y".
  text += "[Form1]\r\nCaption=$$ Setup\r\nfont.name=Arial\r\n";
  for (const char* key : {"Label1.Caption", "Label2.Caption", "Label3.Caption", "RadioToDo.Caption",
                          "RadioToDo.items[0]", "RadioToDo.items[1]", "RadioToDo.items[2]", "Label4.Caption",
                          "Label5.Caption", "Label6.Caption", "btnPath.Hint", "CheckIconStart.Caption",
                          "CheckIconDesktop.Caption", "CheckControlPanel.Caption", "CheckUpdate.Caption",
                          "CheckUpdate.Hint", "Label7.Caption", "Label8.Caption", "BtnPrevious.Caption",
                          "BtnNext.Caption", "BtnCancel.Caption", "BtnFinish.Caption"})
    text += std::string(key) + "=y\r\n";
  return text;
}

// Only the first occurrence is replaced. When the text is absent the expectation fails and
// replace, given npos, throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(LanguageFileCheck, ASoundFileHasNothingToSay) {
  const Findings findings = CheckLanguageFile("EN.MSG", SoundFile());
  // The streamed front() is evaluated only when the expectation fails, that is only when the list
  // is not empty.
  EXPECT_TRUE(findings.problems.empty()) << findings.problems.front();
  EXPECT_TRUE(findings.notes.empty()) << findings.notes.front();
}

TEST(LanguageFileCheck, NamesEachProblem) {
  const std::string sound = SoundFile();
  const struct Case { std::string name, text, problem; } cases[] = {
      {"XX.MSG", sound, "\"XX\" is none of the 53 language codes"},
      {"DE.MSG", Replaced(sound, "sEnd=x", Utf8(u8"sEnd=Fertig – schön")), "written in UTF-8"},
      {"DE.MSG", Replaced(sound, "sEnd=x\r\n", "sEnd=x\n"), "line 30 does not end in CR LF"},
      {"DE.MSG", Replaced(sound, "sEnd=x", "sEnd=\x8F"), "line 30 holds a byte that is no Windows-1252 character"},
      {"DE.MSG", Replaced(sound, "[Messages]\r\n", "[Messages]\r"), "line 1 does not end in CR LF"},
      {"DE.MSG", Replaced(sound, "sEnd=x", "sEnde=x"), "[Messages] sEnde: not a message the setup shows"},
      {"DE.MSG", Replaced(sound, "sSize=x %d", "sSize=x"), "[Messages] sSize: holds 0 \"%d\" where the setup fills in 1"},
      {"DE.MSG", Replaced(sound, "sCopy=x %s", "sCopy=x %s %s"), "[Messages] sCopy: holds 2 \"%s\" where the setup fills in 1"},
      {"DE.MSG", Replaced(sound, "Label1.Caption", "Label99.Caption"), "[Form1] Label99.Caption: not a text of the window"},
      {"DE.MSG", Replaced(sound, "btnPath.Hint", "btnPath.Tip"), "[Form1] btnPath.Tip: not a text of the window"},
      {"DE.MSG", sound + "[Form2]\r\nCaption=x\r\n", "[Form2]: a section the setup does not read"},
  };
  for (const Case& c : cases) {
    const auto problems = CheckLanguageFile(c.name, c.text).problems;
    ASSERT_EQ(problems.size(), 1u) << c.problem;
    // rfind at position 0 tests for a prefix, so the problem text may go on after the expected
    // words.
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
  }
}

TEST(LanguageFileCheck, NamesTheTextsShownInFrench) {
  // sEnd's line is removed and SMsgDlgOk is left empty, and the empty value is noted just as the
  // missing key is.
  std::string partial = Replaced(Replaced(SoundFile(), "sEnd=x\r\n", ""), "SMsgDlgOk=x", "SMsgDlgOk=");
  partial = Replaced(partial, "BtnNext.Caption=y\r\n", "");
  const Findings findings = CheckLanguageFile("IT.MSG", partial);
  // Texts left out are only notes, never problems.
  EXPECT_TRUE(findings.problems.empty());
  EXPECT_EQ(findings.notes, (std::vector<std::string>{"[Messages] missing, shown in French: SMsgDlgOk, sEnd",
                                                       "[Form1] missing, shown in French: BtnNext.Caption"}));
  // Keys are case-insensitive, as the setup reads them; indexed keys take any index.
  EXPECT_TRUE(CheckLanguageFile("IT.MSG", Replaced(Replaced(SoundFile(), "sEnd=", "SEND="), "font.name=Arial",
                                                   "MemoLicence.lines[12]=z"))
                  .problems.empty());
}

}  // namespace
}  // namespace zarno::paktool
