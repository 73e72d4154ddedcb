#include <gtest/gtest.h>

#include <filesystem>

#include "Commands.h"
#include "InstallPak/Pak.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace zarno::paktool {
namespace {

using test::Bytes;

class PaktoolTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return (folder / name).string(); }
  test::TempFolder folder;
};

TEST_F(PaktoolTest, BuildsWhatListAndExtractReadBack) {
  fs::create_directories(folder / "in" / "Docs");
  test::WriteHostFile(folder / "in" / "Docs" / "Lisez-moi.txt", test::TextLikeBytes(300000));
  test::WriteHostFile(folder / "in" / "photo.jpg", test::RandomBytes(270000));
  ASSERT_EQ(RunBuild({Path("out.pak"), "-C", Path("in"), "Docs", "photo.jpg"}), 0);
  ASSERT_EQ(RunVerify({Path("out.pak")}), 0);
  ASSERT_EQ(RunExtract({Path("out.pak"), Path("x")}), 0);
  EXPECT_EQ(test::ReadHostFile(folder / "x" / "DOCS" / "LISEZ-MOI.TXT"), test::TextLikeBytes(300000));
  EXPECT_EQ(test::ReadHostFile(folder / "x" / "PHOTO.JPG"), test::RandomBytes(270000));
  EXPECT_EQ(RunExtract({Path("out.pak"), Path("y"), "docs\\lisez-moi.txt"}), 0);
  EXPECT_TRUE(fs::exists(folder / "y" / "DOCS" / "LISEZ-MOI.TXT"));
  EXPECT_FALSE(fs::exists(folder / "y" / "PHOTO.JPG"));
}

TEST_F(PaktoolTest, NeverExtractsOutsideTheFolder) {
  test::WritePak(folder / "evil.pak", {{"..\\evil.txt", Bytes("x")}, {"C:\\evil2.txt", Bytes("y")}});
  fs::create_directories(folder / "deep" / "x");
  EXPECT_THROW(RunExtract({Path("evil.pak"), Path("deep/x")}), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder / "deep" / "EVIL.TXT"));
  EXPECT_TRUE(fs::is_empty(folder / "deep" / "x"));
}

TEST_F(PaktoolTest, VerifyFailsOnDamageAndUsageErrorsAreTold) {
  test::WritePak(folder / "g.pak", {{"a.txt", test::TextLikeBytes(5000)}, {"b.gif", Bytes("GIF89a")}});
  auto bytes = test::ReadHostFile(folder / "g.pak");
  bytes[4] ^= 0x01;  // the first entry announces one byte more or less than it holds
  test::WriteHostFile(folder / "g.pak", bytes);
  EXPECT_EQ(RunVerify({Path("g.pak")}), 1);
  EXPECT_THROW(RunVerify({}), UsageError);
  EXPECT_THROW(RunList({Path("missing.pak")}), std::runtime_error);
}

}  // namespace
}  // namespace zarno::paktool
