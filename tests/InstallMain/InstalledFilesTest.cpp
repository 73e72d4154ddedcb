#include "InstallMain/InstalledFiles.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

using Lines = std::vector<std::string>;

TEST(InstalledFilesTest, KeepsGivenOrderUntilMadeSorted) {
  InstalledFiles list;
  list.Assign({"b", "A", "a", "C"});
  list.Add("B");
  EXPECT_EQ(list.Lines(), (Lines{"b", "A", "a", "C", "B"}));
  list.MakeSorted();
  // Of lines equal but for case the first one stays.
  EXPECT_EQ(list.Lines(), (Lines{"A", "b", "C"}));
}

TEST(InstalledFilesTest, SortedListInsertsInOrderAndIgnoresCaseDuplicates) {
  InstalledFiles list;
  list.MakeSorted();
  for (const char* line : {"C:\\Z\\B.TXT", "c:\\z\\a.txt", "C:\\Z\\A.TXT", "", "C:\\Z\\B.TXT"}) list.Add(line);
  EXPECT_EQ(list.Lines(), (Lines{"", "c:\\z\\a.txt", "C:\\Z\\B.TXT"}));
  list.Assign({"y", "X", "x"});
  EXPECT_EQ(list.Lines(), (Lines{"X", "y"}));
}

TEST(InstalledFilesTest, ComparesAsTheLocaleDoes) {
  // Symbols before digits before letters; accents beside their base letter; case never counts.
  EXPECT_LT(AnsiCompareText("C:\\A\\B", "C:\\AB"), 0);
  EXPECT_LT(AnsiCompareText("FILE1", "FILEA"), 0);
  EXPECT_LT(AnsiCompareText("école", "EZ"), 0);
  EXPECT_GT(AnsiCompareText("école", "ECOLE"), 0);
  EXPECT_EQ(AnsiCompareText("École", "éCOLE"), 0);
  EXPECT_LT(AnsiCompareText("ABC", "abcd"), 0);
}

}  // namespace
}  // namespace zarno
