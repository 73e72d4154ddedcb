#include "Uninstall/UninstallTexts.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

// A planted log may hold lines of any length and number; the box that lists
// them must still fit on the screen with its buttons.
TEST(UninstallTextsTest, ListsAreCutToWhatABoxCanShow) {
  std::vector<std::string> lines(20, "C:\\Zarno3\\LOIS.DC3");
  lines[0] = "C:\\" + std::string(3'000'000, 'x');
  const std::string text = LeftoversText(lines, {});
  EXPECT_LT(text.size(), 16u * 400u);
  EXPECT_NE(text.find("C:\\" + std::string(297, 'x') + "...\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n... (+5)"), std::string::npos);
  EXPECT_EQ(text.find(std::string(298, 'x')), std::string::npos);
}

}  // namespace
}  // namespace zarno
