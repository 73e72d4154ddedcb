#include "InstallMain/InstalledFiles.h"

#include <gtest/gtest.h>

#include "System/LocaleOrder.h"

namespace zarno {
namespace {

using Lines = std::vector<std::string>;

TEST(InstalledFilesTest, KeepsGivenOrderUntilMadeSorted) {
  InstalledFiles list;
  list.Assign({"b", "A", "a", "C"});
  list.Add("B");
  EXPECT_EQ(list.Lines(), (Lines{"b", "A", "a", "C", "B"}));
  list.MakeSorted(LocaleCompareText);
  // Of lines equal but for case the first one stays.
  EXPECT_EQ(list.Lines(), (Lines{"A", "b", "C"}));
}

TEST(InstalledFilesTest, SortedListInsertsInOrderAndIgnoresCaseDuplicates) {
  InstalledFiles list;
  list.MakeSorted(LocaleCompareText);
  for (const char* line : {"C:\\Z\\B.TXT", "c:\\z\\a.txt", "C:\\Z\\A.TXT", "", "C:\\Z\\B.TXT"}) list.Add(line);
  EXPECT_EQ(list.Lines(), (Lines{"", "c:\\z\\a.txt", "C:\\Z\\B.TXT"}));
  list.Assign({"y", "X", "x"});
  EXPECT_EQ(list.Lines(), (Lines{"X", "y"}));
}

TEST(InstalledFilesTest, OneLinePerFileInTheLocalesOrder) {
  InstalledFiles list;
  list.MakeSorted(LocaleCompareText);
  // Letters of one case pair name one file; "æ" and "ae" or "ß" and "ss",
  // which the locale finds equal, name two.
  for (const char* line : {"C:\\Z\\Æ.TXT", "C:\\Z\\ae.txt", "C:\\Z\\æ.txt", "C:\\Z\\Š", "C:\\Z\\š", "C:\\Z\\ÿ",
                           "C:\\Z\\Ÿ", "C:\\Z\\ss", "C:\\Z\\ß", "C:\\Z\\a-z", "C:\\Z\\ab"})
    list.Add(line);
  EXPECT_EQ(list.Lines(), (Lines{"C:\\Z\\ab", "C:\\Z\\ae.txt", "C:\\Z\\Æ.TXT", "C:\\Z\\a-z", "C:\\Z\\Š",
                                 "C:\\Z\\ss", "C:\\Z\\ß", "C:\\Z\\ÿ"}));
}

TEST(InstalledFilesTest, SortsWithTheOrderItIsGiven) {
  InstalledFiles list;
  list.Assign({"b", "c", "a"});
  list.MakeSorted([](std::string_view a, std::string_view b) { return b.compare(a); });
  EXPECT_EQ(list.Lines(), (Lines{"c", "b", "a"}));
  list.Add("bb");
  EXPECT_EQ(list.Lines(), (Lines{"c", "bb", "b", "a"}));
}

}  // namespace
}  // namespace zarno
