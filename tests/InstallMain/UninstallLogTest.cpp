/*
 * Tests the uninstall log. A length-prefixed LZO text of four header lines (caption, success
 * message, question, registry key path) is followed by the listed paths. LogFileBytes and
 * DecodedText build and read that format with liblzo2 directly, checking the writer and reader
 * against it rather than against each other. Other tests cover damaged and missing logs and stray
 * line breaks. The rest cover DeleteListedFiles: which listed paths it removes, and that it
 * follows no folder link swapped in during a stalled deletion.
 */
#include "InstallMain/UninstallLog.h"

#include <gtest/gtest.h>
#include <lzo/lzo1x.h>

#include "System/Errors.h"
#include "System/HostServices.h"
#include "support/StalledDeletion.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

using Lines = std::vector<std::string>;
using test::Bytes;
using test::ReadHostFile;
using test::WriteHostFile;

// Header fields in the order caption, success, question, key path.
const UninstallLogHeader kFrench{"Désinstaller ZARNO 3", "ZARNO 3 a été désinstallé avec succès",
                                 "Souhaitez-vous tout de même continuer?",
                                 "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3"};

// The file as the format describes it, made with liblzo2 alone.
std::vector<uint8_t> LogFileBytes(const std::string& text) {
  // The output buffer holds 4 length bytes plus the usual LZO1X worst-case bound: for a 40-byte
  // text, 4+40+2+64+3 = 113 bytes before the final resize.
  EXPECT_EQ(lzo_init(), LZO_E_OK);
  std::vector<uint8_t> out(4 + text.size() + text.size() / 16 + 64 + 3);
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint written = 0;
  lzo1x_1_compress(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out.data() + 4, &written, work.data());
  const uint32_t n = uint32_t(text.size());
  // The uncompressed length is stored little-endian in the first four bytes.
  out[0] = uint8_t(n), out[1] = uint8_t(n >> 8), out[2] = uint8_t(n >> 16), out[3] = uint8_t(n >> 24);
  out.resize(4 + written);
  return out;
}

// Reads the little-endian length, then decompresses with the bounds-checked decoder and requires
// exactly that many bytes out.
std::string DecodedText(const std::vector<uint8_t>& file) {
  // The top byte is widened before the 24-bit shift so that a byte of 0x80 or more does not
  // overflow int.
  const uint32_t n = file[0] | file[1] << 8 | file[2] << 16 | uint32_t(file[3]) << 24;
  std::string text(n, '\0');
  lzo_uint length = n;
  EXPECT_EQ(lzo1x_decompress_safe(file.data() + 4, file.size() - 4, reinterpret_cast<uint8_t*>(text.data()), &length,
                                  nullptr),
            LZO_E_OK);
  EXPECT_EQ(length, n);
  return text;
}

class UninstallLogTest : public ::testing::Test {
 protected:
  UninstallLogTest() {
    std::filesystem::create_directories(temp / "c" / "Dest");
    services.MapDrive('C', temp / "c");
  }
  std::filesystem::path LogFile() const { return temp / "c" / "Dest" / "unInstall.log"; }

  test::TempFolder temp;
  test::StalledDeletionServices services;
};

// Every line, including the last, ends in CRLF, and the list follows the four header lines
// directly.
TEST_F(UninstallLogTest, WritesTheTextAsOneLzoBlockAfterItsLength) {
  const Lines list = {"C:\\Dest\\A.TXT", "C:\\Menu\\Zarno 3+"};
  WriteUninstallLog(services, "C:\\Dest\\unInstall.log", kFrench, list);
  EXPECT_EQ(DecodedText(ReadHostFile(LogFile())),
            "Désinstaller ZARNO 3\r\nZARNO 3 a été désinstallé avec succès\r\nSouhaitez-vous tout de même "
            "continuer?\r\nSoftware\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3\r\nC:\\Dest\\A.TXT\r\n"
            "C:\\Menu\\Zarno 3+\r\n");
}

// An empty key still yields its CRLF. Reading back gives four lines, with no extra empty line from
// the final CRLF.
TEST_F(UninstallLogTest, EmptyListAndNoKeyEndAfterAnEmptyFourthLine) {
  WriteUninstallLog(services, "C:\\Dest\\unInstall.log", {"a", "b", "c", ""}, {});
  EXPECT_EQ(DecodedText(ReadHostFile(LogFile())), "a\r\nb\r\nc\r\n\r\n");
  EXPECT_EQ(ReadUninstallLog(services, "C:\\Dest\\"), (Lines{"a", "b", "c", ""}));
}

TEST_F(UninstallLogTest, ReadsBackWhatWasWrittenLineForLine) {
  const Lines list = {"", "C:\\Dest\\A.TXT", "C:\\Menu\\Zarno 3\\", "Software\\Old key"};
  WriteUninstallLog(services, "C:\\Dest\\unInstall.log", kFrench, list);
  Lines expected = {kFrench.caption, kFrench.success, kFrench.question, kFrench.keyPath};
  expected.insert(expected.end(), list.begin(), list.end());
  EXPECT_EQ(ReadUninstallLog(services, "C:\\Dest"), expected);
}

// Translated texts may hold "*|*", which becomes a line break: a break kept
// inside a line would shift the key line and let a message forge one.
TEST_F(UninstallLogTest, LineBreaksInsideALineNeverMakeAnotherLine) {
  // CR and LF inside a field are removed, not replaced: "done\rhere" reads back as "donehere", and
  // the question loses its leading and trailing breaks.
  const UninstallLogHeader header{"Uninstall*\r\nSoftware\\Forged", "done\rhere", "\r\n\r\ngo on?\n", "Software\\Key"};
  WriteUninstallLog(services, "C:\\Dest\\unInstall.log", header, {"C:\\Dest\\A.TXT\r\nC:\\Windows\\X.DLL"});
  EXPECT_EQ(ReadUninstallLog(services, "C:\\Dest"),
            (Lines{"Uninstall*Software\\Forged", "donehere", "go on?", "Software\\Key", "C:\\Dest\\A.TXTC:\\Windows\\X.DLL"}));
}

TEST_F(UninstallLogTest, ReadsALogMadeFromTheFormatDescription) {
  // Every line end the reader accepts; the last line has none.
  WriteHostFile(LogFile(), LogFileBytes("one\r\ntwo\nthree\rfour\r\n\r\nC:\\X.TXT"));
  EXPECT_EQ(ReadUninstallLog(services, "C:\\Dest"), (Lines{"one", "two", "three", "four", "", "C:\\X.TXT"}));
}

TEST_F(UninstallLogTest, BytesAfterTheEndMarkerAreIgnored) {
  std::vector<uint8_t> file = LogFileBytes("caption\r\nsuccess\r\nquestion\r\n\r\nC:\\Dest\\A.TXT\r\n");
  // These bytes follow the compressed stream and must not change the result.
  file.insert(file.end(), {0, 0x11, 0, 0, 0xFF});
  WriteHostFile(LogFile(), file);
  EXPECT_EQ(ReadUninstallLog(services, "C:\\Dest"), (Lines{"caption", "success", "question", "", "C:\\Dest\\A.TXT"}));
}

// The cases are an empty file, a file shorter than the length field, a zero length followed by one
// byte, a length one too large and one too small, a stream cut by three bytes, and a length whose
// top byte is 0x7F (at least 0x7F000000). Each must throw SetupError with "is damaged"; reading
// without a throw is a failure.
TEST_F(UninstallLogTest, DamagedLogsAreReportedWithoutReadingOutOfBounds) {
  const std::vector<uint8_t> good = LogFileBytes("caption\r\nsuccess\r\nquestion\r\n\r\nC:\\Dest\\A.TXT\r\n");
  std::vector<uint8_t> longer = good, shorter = good, cut = good, huge = good;
  longer[0] += 1;
  shorter[0] -= 1;
  cut.resize(good.size() - 3);
  huge[3] = 0x7F;
  const std::vector<uint8_t> cases[] = {{}, {1, 0, 0}, {0, 0, 0, 0, 0x11}, longer, shorter, cut, huge};
  for (const auto& bytes : cases) {
    WriteHostFile(LogFile(), bytes);
    try {
      ReadUninstallLog(services, "C:\\Dest");
      ADD_FAILURE() << "a damaged log of " << bytes.size() << " bytes was read";
    } catch (const SetupError& e) {
      EXPECT_NE(std::string(e.what()).find("is damaged"), std::string::npos) << e.what();
    }
  }
}

TEST_F(UninstallLogTest, MissingLogRaisesTheOpenError) {
  // The inner catch checks the message prefix and then rethrows, so EXPECT_THROW still sees the
  // SetupError type.
  EXPECT_THROW(
      {
        try {
          ReadUninstallLog(services, "C:\\Dest");
        } catch (const SetupError& e) {
          // rfind with position 0 is a starts-with test.
          EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"C:\\Dest\\unInstall.log\". ", 0), 0u);
          throw;
        }
      },
      SetupError);
}

// A.TXT goes, and so does b.txt, listed in lower case. The relative REL.TXT stays even though the
// current folder would resolve it, and so do the UNC path and both spellings of Sub. The "+" line
// leaves the folder in place but sends one Delete notice for the path without the "+".
TEST_F(UninstallLogTest, DeleteListedFilesRemovesOnlyFilesOfAbsoluteLocalPaths) {
  const auto dest = temp / "c" / "Dest";
  std::filesystem::create_directories(dest / "Sub");
  std::filesystem::create_directories(temp / "c" / "Menu" / "Zarno 3");
  for (const char* name : {"A.TXT", "B.TXT", "REL.TXT"}) WriteHostFile(dest / name, Bytes("x"));
  services.SetCurrentFolder("C:\\Dest\\");
  services.SetSpecialFolder(kCsidlPrograms, "C:\\Menu");
  DeleteListedFiles(services, RemovalAreasFor(services, "C:\\Dest\\"), {kFrench.caption, kFrench.success, kFrench.question, kFrench.keyPath, "", "REL.TXT",
                               "\\\\server\\share\\A.TXT", "C:\\Dest\\A.TXT", "c:\\dest\\b.txt", "C:\\Dest\\Sub\\",
                               "C:\\Dest\\Sub", "C:\\Dest\\MISSING.TXT", "C:\\Menu\\Zarno 3+"});
  EXPECT_FALSE(std::filesystem::exists(dest / "A.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dest / "B.TXT"));
  EXPECT_TRUE(std::filesystem::exists(dest / "REL.TXT"));
  EXPECT_TRUE(std::filesystem::is_directory(dest / "Sub"));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "c" / "Menu" / "Zarno 3"));
  ASSERT_EQ(services.shellNotices.size(), 1u);
  EXPECT_EQ(services.shellNotices[0].event, ShellEvent::Delete);
  EXPECT_EQ(services.shellNotices[0].path, "C:\\Menu\\Zarno 3");
}

// A user who can write into the destination holds up one deletion and puts a
// link to the system's folder in the destination's place meanwhile: the
// lines after it are decided on the folder as it is then.
TEST_F(UninstallLogTest, DeleteListedFilesFollowsNoLinkMadeOnTheWay) {
  if (!test::HostMakesFolderLinks(temp.Path())) GTEST_SKIP() << "no links on this host";
  const auto c = temp / "c";
  std::filesystem::create_directories(c / "Windows");
  WriteHostFile(c / "Windows" / "win.ini", Bytes("x"));
  WriteHostFile(c / "Dest" / "A.DAT", Bytes("x"));
  // The removal areas are taken before the destination is swapped for a link.
  const RemovalAreas areas = RemovalAreasFor(services, "C:\\Dest\\");
  // The callback runs while A.DAT is being deleted. It moves Dest aside and puts a link to Windows
  // under the old name, so the next line's path leads into Windows.
  services.StallDeletion("C:\\Dest\\A.DAT", [&] {
    std::filesystem::rename(c / "Dest", c / "Dest.old");
    std::filesystem::create_directory_symlink(c / "Windows", c / "Dest");
  });
  DeleteListedFiles(services, areas, {"C:\\Dest\\A.DAT", "C:\\Dest\\win.ini"});
  EXPECT_TRUE(std::filesystem::exists(c / "Windows" / "win.ini"));
}

// The four header lines, key path included, delete nothing and send no notice.
TEST_F(UninstallLogTest, HeaderLinesAloneDeleteNothing) {
  WriteHostFile(temp / "c" / "Dest" / "A.TXT", Bytes("x"));
  DeleteListedFiles(services, RemovalAreasFor(services, "C:\\Dest\\"),
                    {kFrench.caption, kFrench.success, kFrench.question, kFrench.keyPath});
  EXPECT_TRUE(std::filesystem::exists(temp / "c" / "Dest" / "A.TXT"));
  EXPECT_TRUE(services.shellNotices.empty());
}

}  // namespace
}  // namespace zarno
