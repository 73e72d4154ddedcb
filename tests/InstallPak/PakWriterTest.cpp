/*
 * Checks that the package writer refuses, when Add is called, names the reader would confuse or
 * that are longer than 127 characters, and that it stores one program entry so it extracts
 * unchanged. RefusalOfSecond adds two entries to a memory stream and returns the SetupError
 * message raised by the second, or "".
 */
#include "InstallPak/PakWriter.h"

#include <gtest/gtest.h>

#include "System/HeapMemoryStream.h"
#include "InstallPak/Pak.h"
#include "System/Errors.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

using test::Bytes;

// The message of the error that adding the second name raises, or "" when both are taken.
std::string RefusalOfSecond(const std::string& first, const std::string& second) {
  THeapMemoryStream out;
  PakWriter writer(out);
  writer.Add(first, Bytes("1"), 0);
  try {
    writer.Add(second, Bytes("2"), 0);
  } catch (const SetupError& e) {
    return e.what();
  }
  return "";
}

TEST(PakWriter, RefusesNamesTheReaderWouldConfuseNamingBoth) {
  struct Case { const char* first; const char* second; } cases[] = {
      {"Setup.ini", "SETUP.INI"},   {"Été.txt", "ETE.TXT"},         {"æther.doc", "ÆTHER.DOC"},
      {"œuvre.dc3", "Œuvre.DC3"},   {"DOC\\Guide.txt", "doc\\guide.TXT"}, {"ÿ.gif", "Ÿ.GIF"}};
  for (const auto& c : cases) {
    const std::string message = RefusalOfSecond(c.first, c.second);
    EXPECT_NE(message.find(std::string("\"") + c.first + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("\"") + c.second + "\""), std::string::npos) << message;
  }
  // A different folder, or letters that stay distinct under folding such as þ and ð, are accepted.
  for (const auto& [first, second] : {std::pair{"a.txt", "b.txt"}, {"DOC\\A.TXT", "A.TXT"}, {"þ.txt", "ð.txt"}})
    EXPECT_EQ(RefusalOfSecond(first, second), "") << second;
}

TEST(PakWriter, TakesNamesOfUpTo127Characters) {
  // 123 characters plus ".txt" make 127, which is accepted; one more is refused with a message
  // that mentions 127.
  const std::string longest = std::string(123, 'n') + ".txt";
  EXPECT_EQ(RefusalOfSecond("a.txt", longest), "");
  const std::string message = RefusalOfSecond("a.txt", longest + "x");
  EXPECT_NE(message.find("127"), std::string::npos) << message;
}

TEST(PakWriter, StoresTheSystemUpdaterAsItIs) {
  test::TempFolder folder;
  HostServices services;
  services.MapDrive('D', folder.Path());
  const auto program = test::TextLikeBytes(20000);
  test::WritePak(folder / "setup.pak", {{"50comupd.exe", program}, {"OTHER.EXE", program}});
  TPak pak(services, "D:\\setup.pak");
  auto saved = pak.ExtractStream(pak.FindEntry("50COMUPD.EXE"));
  EXPECT_EQ(std::vector<uint8_t>(saved->Memory(), saved->Memory() + saved->Size()), program);
  // OTHER.EXE holds the same text-like bytes but stores fewer of them, so ordinary entries are
  // compressed while the updater still extracts unchanged.
  EXPECT_LT(pak.Entry(pak.FindEntry("OTHER.EXE")).StoredSize, int32_t(program.size()));
}

}  // namespace
}  // namespace zarno
