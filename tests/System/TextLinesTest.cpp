/*
 * Checks that SplitLines ends a line at CRLF, LF or a lone CR. A final line ending adds no empty
 * line, and an empty text gives no lines. "\n\r" counts as two endings, while "\r\r\n" is a lone
 * CR followed by CRLF.
 */
#include "System/TextLines.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

TEST(SplitLines, EndsALineAtCrLfLfOrALoneCr) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},
      {"end\r\n", {"end"}},
      {"end\r", {"end"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace zarno
