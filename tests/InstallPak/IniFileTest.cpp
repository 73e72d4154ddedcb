/*
 * Tests IniFile and IniValue. Both parse one text containing every line-ending style, comments,
 * lines without '=', duplicate keys and sections, accented names and an embedded NUL. They must
 * give the same values for the same section and key. Further tests cover integer parsing and
 * WriteString with SaveText, which drops comments and writes CRLF.
 */
#include "InstallPak/IniFile.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

using namespace std::string_view_literals;

// The sv literal keeps the embedded NUL inside the view, so the text after it reaches the parser.
constexpr std::string_view kRulesText =
    "ignored=before any section\r\n"
    "[ Info ]\n"
    "  Langue = fr \r"
    "; a comment=no\r\n"
    "\r\n"
    "Formula = a=b \n"
    "no equals sign\n"
    "Dup=first\n"
    "dup=second\n"
    "[Other]\n"
    "Key=old section\n"
    "[other]\n"
    "Key2=only the last section counts\n"
    "[Général]\n"
    "Clé=1\0\n"
    "after=the NUL\n"sv;

struct ValueCase {
  const char* section;
  const char* key;
  const char* expected;
};
// "[ Info ]" and "  Langue = fr " are trimmed, and "Formula = a=b" splits at the first '='. Dup
// then dup leaves "second". Only the later [other] section survives, so Key reads empty.
constexpr ValueCase kRulesCases[] = {
    {"INFO", "langue", "fr"},
    {"Info", "Formula", "a=b"},
    {"Info", "DUP", "second"},
    {"Info", "no equals sign", ""},
    {"Info", "; a comment", ""},
    {"Info", "ignored", ""},
    {"Other", "Key", ""},
    {"Other", "Key2", "only the last section counts"},
    {"Missing", "Key2", ""},
    {"GÉNÉRAL", "CLÉ", "1"},
    {"Général", "after", ""},
};

TEST(IniFile, ReadsByTheTwelveRules) {
  IniFile ini(kRulesText);
  for (const ValueCase& c : kRulesCases) EXPECT_EQ(ini.ReadString(c.section, c.key), c.expected) << c.section << "/" << c.key;
  // One key remains for Dup/dup, spelled as the later line. Comment lines and lines without '='
  // give no key.
  EXPECT_EQ(ini.Keys("Info"), (std::vector<std::string>{"Langue", "Formula", "dup"}));
}

// Start-up reads single values without the object; the two must never disagree.
TEST(IniFile, SingleValuesFollowTheSameRules) {
  for (const ValueCase& c : kRulesCases)
    EXPECT_EQ(IniValue(kRulesText, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(IniFile, FoldsAccentedSectionAndKeyNamesInTheAnsiCodePage) {
  IniFile ini("[Général]\nClé=1\n");
  EXPECT_EQ(ini.ReadString("GÉNÉRAL", "CLÉ"), "1");
}

TEST(IniFile, EndsTheTextAtTheFirstNul) {
  // The length 13 is passed so that the NUL and "y=2" are inside the view.
  IniFile ini(std::string_view("[A]\nx=1\0\ny=2\n", 13));
  EXPECT_EQ(ini.ReadString("A", "x"), "1");
  EXPECT_EQ(ini.ReadString("A", "y"), "");
}

TEST(IniFile, ReadsIntegers) {
  // 0XFFFFFFFF wraps to -1. "0x" alone, trailing letters, empty, out-of-range and missing values
  // all fall back to the default 5.
  IniFile ini("[S]\nd=42\nn=-7\nh=0x1F\nhx=0XFFFFFFFF\nshort=0x\nbad=12a\nempty=\nbig=99999999999\n");
  struct Case { const char* key; int32_t expected; } cases[] = {
      {"d", 42}, {"n", -7}, {"h", 31}, {"hx", -1}, {"short", 5}, {"bad", 5}, {"empty", 5}, {"big", 5}, {"none", 5}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("S", c.key, 5), c.expected) << c.key;
}

// Existing names are matched regardless of case and keep their spelling. A new key goes at the end
// of its section, and a new section at the end of the text. The comment is dropped, and each
// section ends with one blank line.
TEST(IniFile, WritesAndSavesWithoutComments) {
  IniFile ini("[Prefs]\n; kept out\nLangue=FR\nOther=x\n\n[Last]\n");
  ini.WriteString("prefs", "LANGUE", "EN");
  ini.WriteString("Prefs", "CD", "D:\\");
  ini.WriteString("New", "K", "v");
  EXPECT_EQ(ini.SaveText(),
            "[Prefs]\r\nLangue=EN\r\nOther=x\r\nCD=D:\\\r\n\r\n"
            "[Last]\r\n\r\n"
            "[New]\r\nK=v\r\n\r\n");
}

}  // namespace
}  // namespace zarno
