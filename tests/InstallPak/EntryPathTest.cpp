#include "InstallPak/EntryPath.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PathCases.h"
#include "System/Paths.h"

namespace zarno {
namespace {

// The guard's verdict for each name, and what Windows makes of the
// destination plus that name: a name let through is written at exactly the
// destination plus the name.
TEST(EntryPath, LetsThroughOnlyNamesThatWindowsKeepsAsTheyAre) {
  for (const test::EntryNameCase& c : test::kEntryNameCases) {
    const std::string joined = std::string(test::kCasesDestination) + c.name;
    EXPECT_EQ(StaysInsideDestination(c.name), c.safe) << c.name;
    EXPECT_EQ(ExpandFileName(test::kCasesCurrentFolder, joined), c.full) << c.name;
    if (c.safe) {
      EXPECT_EQ(joined, c.full) << c.name;
    }
  }
}

}  // namespace
}  // namespace zarno
