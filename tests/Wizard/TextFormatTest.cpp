#include "Wizard/TextFormat.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

struct FormatCase {
  std::string pattern;
  std::string expected;
};

class FormatMessageTest : public ::testing::TestWithParam<FormatCase> {};

// Translated patterns may hold fewer, more or other placeholders than the
// program's values: nothing is lost and nothing fails.
TEST_P(FormatMessageTest, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatMessage(GetParam().pattern, {"6", "5"}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatMessageTest,
    ::testing::Values(FormatCase{"au moins %d Mo, libre %d Mo", "au moins 6 Mo, libre 5 Mo"},
                      FormatCase{"%s then %u", "6 then 5"}, FormatCase{"%3d%%", "6%"},
                      FormatCase{"%d %d %d", "6 5 %d"}, FormatCase{"only %d", "only 6"},
                      FormatCase{"100% sure", "100% sure"}, FormatCase{"ends with %", "ends with %"}));

}  // namespace
}  // namespace zarno
