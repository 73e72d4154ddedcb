/*
 * Checks how lines of an uninstall log are sorted into things to remove and things to refuse. The
 * fixture maps drive C to a temporary folder and names four shell folders. RemovalAreasFor builds
 * the allowed areas from the installation folder and those shell folders, and ClassifyLogLine
 * judges each line against the areas. The tables cover files, folders, start menu folders and
 * Uninstall registry keys, along with texts that only seem to lie inside an area. Link tests check
 * that a junction is never followed out of its area, and AcceptedLogLines keeps the accepted lines
 * in their order.
 */
#include "InstallMain/RemovalPolicy.h"

#include <gtest/gtest.h>

#include "System/HostServices.h"
#include "support/TempFolder.h"

namespace zarno {
namespace {

namespace fs = std::filesystem;

// The Uninstall entry is used both as an accepted line and as the base for lines that go below it
// or climb out of it.
const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3";

class RemovalPolicyTest : public ::testing::Test {
 protected:
  // The installation folder exists on the mapped drive, while the shell folders are only names
  // until a test creates them on disk.
  RemovalPolicyTest() {
    fs::create_directories(temp / "c" / "Zarno3");
    services.MapDrive('C', temp / "c");
    services.SetSpecialFolder(kCsidlPrograms, "C:\\Menu\\Programs");
    services.SetSpecialFolder(kCsidlDesktop, "C:\\Desktop");
    services.SetSpecialFolder(kCsidlCommonPrograms, "C:\\All\\Programs");
    services.SetSpecialFolder(kCsidlCommonDesktop, "C:\\All\\Desktop");
  }
  // A link on the host stands for a junction; some hosts (Wine) make none.
  bool Link(const std::string& target, const std::string& link) {
    // A failure goes into error instead of throwing, so a host without link support lets the
    // caller skip.
    std::error_code error;
    fs::create_directory_symlink(temp / "c" / target, temp / "c" / link, error);
    return !error;
  }
  RemovalItem Classify(const std::string& line) {
    // Every case uses the same areas, built from the installation folder written with its trailing
    // backslash.
    return ClassifyLogLine(services, RemovalAreasFor(services, "C:\\Zarno3\\"), line);
  }

  test::TempFolder temp;
  HostServices services;
};

struct LineCase {
  std::string line;
  RemovalKind kind;
  std::string path;  // what is removed; empty: the line itself
};

TEST_F(RemovalPolicyTest, EachLineIsAcceptedOnlyInsideItsPlace) {
  using enum RemovalKind;
  const LineCase cases[] = {
      {"", Nothing, ""},
      // The installation's folder: any file and folder in it, not itself.
      {"C:\\Zarno3\\ZARNO3.EXE", File, ""},
      {"c:\\zarno3\\Sub\\a.txt", File, ""},
      {"C:\\Zarno3\\DOC\\IMAGES\\", Folder, "C:\\Zarno3\\DOC\\IMAGES"},
      {"C:\\Zarno3", Refused, ""},
      {"C:\\Zarno3\\", Refused, "C:\\Zarno3"},
      {"C:\\Zarno3\\Sub+", Refused, "C:\\Zarno3\\Sub"},
      {"C:\\Zarno3Evil\\A.TXT", Refused, ""},
      {"C:\\Windows\\win.ini", Refused, ""},
      {"D:\\Zarno3\\A.TXT", Refused, ""},
      // Texts that lead somewhere else than they seem to.
      {"C:\\Zarno3\\..\\Windows\\win.ini", Refused, ""},
      {"C:\\Zarno3\\Sub\\..\\..\\Windows\\win.ini", Refused, ""},
      {"C:\\Zarno3\\.\\A.TXT", Refused, ""},
      {"C:\\Zarno3\\\\A.TXT", Refused, ""},
      {"C:\\Zarno3/A.TXT", Refused, ""},
      {"C:\\Zarno3\\CON", Refused, ""},
      {"C:\\Zarno3\\nul.txt", Refused, ""},
      {"C:\\Zarno3\\Com1", Refused, ""},
      {"C:\\Zarno3\\LPT9.log", Refused, ""},
      {"C:\\Zarno3\\A.TXT.", Refused, ""},
      {"C:\\Zarno3\\A.TXT ", Refused, ""},
      {"C:\\Zarno3\\A.TXT:stream", Refused, ""},
      {"C:\\Zarno3\\*.TXT", Refused, ""},
      {"\\\\?\\C:\\Zarno3\\A.TXT", Refused, ""},
      {"\\\\.\\C:\\Zarno3\\A.TXT", Refused, ""},
      {"C:Zarno3\\A.TXT", Refused, ""},
      {"Zarno3\\A.TXT", Refused, ""},
      {"Désinstaller ZARNO 3", Refused, ""},
      // The shell's folders: shortcuts and the folders made for them.
      {"C:\\Menu\\Programs\\Zarno 3\\ZARNO 3.lnk", File, ""},
      {"C:\\Desktop\\ZARNO 3.LNK", File, ""},
      {"C:\\All\\Desktop\\ZARNO 3.lnk", File, ""},
      {"C:\\All\\Programs\\Zarno 3\\Internet.lnk", File, ""},
      {"C:\\Menu\\Programs\\Zarno 3\\notes.txt", Refused, ""},
      {"C:\\Menu\\Programs\\..\\Startup\\evil.lnk", Refused, ""},
      {"C:\\Menu\\Programs\\Zarno 3\\", Folder, "C:\\Menu\\Programs\\Zarno 3"},
      {"C:\\Menu\\Programs\\", Refused, "C:\\Menu\\Programs"},
      {"C:\\Menu\\Programs\\Zarno 3+", StartMenuFolder, "C:\\Menu\\Programs\\Zarno 3"},
      {"C:\\All\\Programs\\Zarno 3+", StartMenuFolder, "C:\\All\\Programs\\Zarno 3"},
      {"C:\\Menu\\Programs+", Refused, "C:\\Menu\\Programs"},
      {"C:\\Menu\\Programs\\Zarno 3\\+", Refused, "C:\\Menu\\Programs\\Zarno 3\\"},
      // Registry keys directly under the Uninstall key only.
      {kKey, UninstallKey, ""},
      {"software\\microsoft\\windows\\currentversion\\uninstall\\Other", UninstallKey, ""},
      {"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", Refused, ""},
      {kKey + "\\Sub", Refused, ""},
      {kKey + "\\..\\..\\Run", Refused, ""},
      {"Software\\Microsoft\\Windows\\CurrentVersion\\Run", Refused, ""},
  };
  for (const LineCase& c : cases) {
    const RemovalItem item = Classify(c.line);
    EXPECT_EQ(item.kind, c.kind) << c.line;
    // Files, keys and most refused lines come back exactly as written.
    EXPECT_EQ(item.path, c.path.empty() ? c.line : c.path) << c.line;
  }
}

// With links in place, paths that pass through a link into C:\Windows are refused, even though
// their text lies inside an area.
TEST_F(RemovalPolicyTest, NoLinkOrJunctionIsFollowedOutOfItsPlace) {
  fs::create_directories(temp / "c" / "Windows");
  fs::create_directories(temp / "c" / "Menu" / "Programs");
  // Both links point at the Windows folder: one sits inside the installation folder, and the other
  // stands in for the start menu folder itself.
  if (!Link("Windows", "Zarno3/Link") || !Link("Windows", "Menu/Programs/Zarno 3"))
    GTEST_SKIP() << "no links on this host";
  EXPECT_EQ(Classify("C:\\Zarno3\\Link\\win.ini").kind, RemovalKind::Refused);
  EXPECT_EQ(Classify("C:\\Menu\\Programs\\Zarno 3\\evil.lnk").kind, RemovalKind::Refused);
  // The link itself may go: removing it leaves its target alone.
  EXPECT_EQ(Classify("C:\\Zarno3\\Link").kind, RemovalKind::File);
}

TEST_F(RemovalPolicyTest, AnInstallationFolderThatIsALinkOrARootOwnsNothing) {
  fs::create_directories(temp / "c" / "Windows");
  const bool linked = Link("Windows", "Linked");
  // A linked folder, a drive root and a path whose .. climbs to the root all give an empty
  // installation folder, so nothing under them is accepted.
  for (const std::string folder : {"C:\\Linked\\", "C:\\", "C:\\Zarno3\\..\\"}) {
    // Without link support only the linked case is skipped, and the other two still run.
    if (!linked && folder == "C:\\Linked\\") continue;
    const RemovalAreas areas = RemovalAreasFor(services, folder);
    EXPECT_EQ(areas.installFolder, "") << folder;
    EXPECT_EQ(ClassifyLogLine(services, areas, folder + "win.ini").kind, RemovalKind::Refused) << folder;
  }
  // A folder given without its trailing backslash gets one added.
  EXPECT_EQ(RemovalAreasFor(services, "C:\\Zarno3").installFolder, "C:\\Zarno3\\");
}

TEST_F(RemovalPolicyTest, AcceptedLinesKeepTheirOrderWithoutEmptyOrRefusedOnes) {
  // Empty and refused lines drop out, and the rest keep their input order, so B.TXT stays ahead of
  // A.TXT.
  const std::vector<std::string> lines = {"C:\\Zarno3\\B.TXT", "", "C:\\Windows\\win.ini", kKey,
                                          "C:\\Zarno3\\A.TXT", "C:\\Menu\\Programs\\Zarno 3+"};
  EXPECT_EQ(AcceptedLogLines(services, RemovalAreasFor(services, "C:\\Zarno3\\"), lines),
            (std::vector<std::string>{"C:\\Zarno3\\B.TXT", kKey, "C:\\Zarno3\\A.TXT", "C:\\Menu\\Programs\\Zarno 3+"}));
}

}  // namespace
}  // namespace zarno
