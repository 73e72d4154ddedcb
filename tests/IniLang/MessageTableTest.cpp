/*
 * Holds the built-in message table and the language code table to the rules other code relies on:
 * keys unique regardless of case, every French text present, texts exact to the byte, and language
 * rows whose French names, joined with commas, equal the sLangues message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "IniLang/LanguageCodes.h"
#include "IniLang/Messages.h"
#include "InstallPak/IniFile.h"

namespace zarno {
namespace {

TEST(MessageTable, KeysAreDistinctWithoutRegardToCase) {
  std::set<std::string> keys;
  // Keys are compared in their AnsiUpper form, so two keys that differ only in case fail the
  // insert.
  for (const Message& m : kMessageTable) {
    std::string upper(m.key);
    std::transform(upper.begin(), upper.end(), upper.begin(), AnsiUpper);
    EXPECT_TRUE(keys.insert(upper).second) << m.key;
    EXPECT_FALSE(m.french.empty()) << m.key;
  }
}

#if defined(__GNUC__) && !defined(__clang__)
TEST(MessageTable, BuiltInTextsAreWindows1252) {
  // Compiled only for GCC; the é must be the single byte 0xE9, and the whole text must be 42
  // bytes.
  EXPECT_EQ(msg::sEnd.french.substr(27, 1), "\xE9");  // "terminée"
  EXPECT_EQ(msg::sEnd.french.size(), 42u);
}
#endif

TEST(MessageTable, LicenceHasTheDescribedShape) {
  std::string_view licence = msg::sLicence.french;
  size_t breaks = 0;
  // Counts non-overlapping "*|*" separators by restarting three bytes past each one.
  for (size_t p = licence.find("*|*"); p != std::string_view::npos; p = licence.find("*|*", p + 3)) ++breaks;
  EXPECT_EQ(breaks, 18u);
  EXPECT_EQ(licence.size(), 843u);
  EXPECT_NE(licence.find("Base de données fournie par:*|*$$$"), std::string_view::npos);
  EXPECT_NE(licence.find(" $$ "), std::string_view::npos);
}

TEST(LanguageCodes, ListTheLanguagesInTheOrderOfTheirFrenchNames) {
  std::string joined;
  std::set<std::string_view> codes;
  for (const LanguageRow& row : LanguageCodes) {
    joined += (joined.empty() ? "" : ",") + std::string(row.frenchName);
    EXPECT_EQ(row.code.size(), 2u);
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
  }
  // The table's order and names must match the French sLangues text exactly, comma by comma.
  EXPECT_EQ(joined, msg::sLangues.french);
}

TEST(LanguageCodes, OfferAramaicOnHebrewSystems) {
  struct Case {
    std::string_view code;
    int32_t row;
    uint16_t primaryLanguage;
  } cases[] = {{"HE", 0, 0}, {"AM", 21, 13}, {"FR", 18, 12}, {"BR", 3, 12}, {"GD", 20, 9}, {"NL", 52, 19}};
  for (const Case& c : cases) {
    // FindLanguageCode returns the row index, the same index used on the next line to read the
    // row.
    ASSERT_EQ(FindLanguageCode(c.code), c.row) << c.code;
    EXPECT_EQ(LanguageCodes[size_t(c.row)].primaryLanguage, c.primaryLanguage) << c.code;
  }
  // The lookup is case-sensitive, so "fr" is not found; an unknown code also gives -1.
  EXPECT_EQ(FindLanguageCode("fr"), -1);
  EXPECT_EQ(FindLanguageCode("XX"), -1);
  // Exactly one row, AM, carries primary language 13.
  EXPECT_EQ(std::count_if(LanguageCodes.begin(), LanguageCodes.end(),
                          [](const LanguageRow& r) { return r.primaryLanguage == 13; }),
            1);
}

}  // namespace
}  // namespace zarno
