// Setup.exe on the demo CD, driven from outside through its real controls,
// and what each road through it leaves in the Wine prefix.
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>

#include "InstallSplash/SplashPicture.h"
#include "SetupFixture.h"
#include "support/ScreenPixels.h"

namespace zarno::e2e {
namespace {

// A host path as Wine shows it on its drive Z:, which maps the host's root.
std::string OnDriveZ(const char* hostPath) {
  std::string path = std::string("Z:") + (hostPath ? hostPath : "");
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace

// Installs with Hugo unticked, then checks the whole prefix, the French header lines of the log
// and the exact set of recorded lines.
TEST_F(SetupE2E, RoadOfOneInstallationWithOneCollectionUnticked) {
  const std::string cd = Cd("cd"), dest = Dest("Road");
  Install(cd, {kHugo}, dest);

  // Chosen puts Hugo in leftOut, so ExpectInstalled and RecordedLines both expect no file of that
  // collection.
  const ChosenInstall chosen = Chosen(cd, dest, {kHugo});
  ExpectInstalled(chosen, "FR");
  const std::vector<std::string> log = UninstallLog(dest);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "Désinstaller ZARNO 3");
  EXPECT_EQ(log[1], "ZARNO 3 a été désinstallé avec succès");
  EXPECT_EQ(log[2], "Souhaitez-vous tout de même continuer?");
  // Comparing as sets catches missing or foreign lines; comparing the sizes as well catches a line
  // written twice, which the set would fold into one.
  const std::vector<std::string> list = ListPart(log);
  const std::set<std::string> expected = RecordedLines(chosen);
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()), expected);
  EXPECT_EQ(list.size(), expected.size());
}

// The splash as the screen shows it, against the CD's splash picture decoded
// here: the same pixels, on the splash's background where it is transparent.
TEST_F(SetupE2E, TheSplashShowsItsPicture) {
  const std::string cd = Cd("cd");
  win32::Win32Services services;
  // The expected picture is decoded here from the CD's own setup.pak, so the comparison follows
  // whatever splash the CD carries.
  TPak mainPak(services, cd + "setup.pak");
  // The button-face colour is given as the colour for transparent pixels, so the expected image
  // shows the splash's background there.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HDC screen = GetDC(nullptr);
  // Bits per pixel times planes is the screen's real depth; SplashPicture decodes for it, and
  // below 16 bits the format check stops the test.
  const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  const auto picture = SplashPicture(mainPak, mainPak.FindEntry(SplashEntryName(' ')), depth,
                                     PackColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  ASSERT_NE(picture, nullptr) << "the demo CD has no splash picture";
  ASSERT_EQ(picture->Format(), PixelFormat::Rgb24) << "needs a display of 16 bits or more";
  std::vector<uint32_t> expected;
  for (int32_t y = 0; y < picture->Height(); ++y)
    for (int32_t x = 0; x < picture->Width(); ++x) {
      // Each row holds three bytes per pixel in blue, green, red order, so p[2] is red and the
      // packed value matches what the screen capture returns.
      const uint8_t* p = picture->Row(y) + 3 * x;
      expected.push_back(PackColor(p[2], p[1], p[0]));
    }

  SetupProcess setup(cd + "Setup.exe");
  // Allows up to 9000 ms for the splash window to appear.
  HWND splash = setup.WaitForWindowOfClass("TSplashForm", 9000);
  ASSERT_TRUE(splash) << "no splash:" << setup.DescribeWindows();
  RECT client;
  GetClientRect(splash, &client);
  // The client area must be exactly the picture's size, so a scaled or cropped splash fails here
  // before any pixel is compared.
  EXPECT_EQ(client.right, picture->Width());
  EXPECT_EQ(client.bottom, picture->Height());
  std::vector<uint32_t> shown;
  // Each poll captures the pixels again into shown; polling stops on a full match or once the
  // splash is gone, and after 5000 ms shown keeps the last capture for the checks below.
  WaitUntil([&] { return (shown = test::ClientPixels(splash)) == expected || !IsWindow(splash); }, 5000);
  // Counts the positions where both colours agree, e.g. 2 for three pixels with one wrong, to
  // report how close the capture came.
  const size_t same = std::inner_product(shown.begin(), shown.end(), expected.begin(), size_t(0), std::plus<>(),
                                         [](uint32_t a, uint32_t b) { return size_t(a == b); });
  EXPECT_TRUE(shown == expected) << same << " of " << expected.size() << " pixels as decoded";

  Wizard wizard(setup);
  EXPECT_TRUE(wizard.WaitForStartUp());  // the program ends with the test, its cache written
}

// The first run leaves Hugo out, so Kant is installed; the second run leaves Kant out on the same
// destination, which must keep every line the first log listed.
TEST_F(SetupE2E, UpdateInstallKeepsTheOldLogLines) {
  const std::string cd = Cd("cd"), dest = Dest("Update");
  Install(cd, {kHugo}, dest);
  const std::vector<std::string> oldLog = UninstallLog(dest);
  ASSERT_GE(oldLog.size(), 5u);

  {
    SetupProcess setup(cd + "Setup.exe");
    Wizard wizard(setup);
    std::vector<std::string> dialogs;
    ASSERT_TRUE(WalkToLastPage(wizard, {kKant}, dest, &dialogs));
    // The walk meets exactly one dialog, the warning that the destination already exists, and it
    // must name that folder.
    ASSERT_EQ(dialogs.size(), 1u) << "the folder exists: one warning";
    EXPECT_NE(dialogs[0].find("C:\\E2E\\Update"), std::string::npos) << dialogs[0];
    // Back on page 4 the update box must be enabled, since a previous installation is found, and
    // unticked, so this run updates rather than erases.
    wizard.Click("BtnPrevious");
    ASSERT_TRUE(wizard.WaitForPage(4));
    EXPECT_TRUE(IsWindowEnabled(wizard.Control("CheckUpdate"))) << "a previous installation is found";
    EXPECT_FALSE(wizard.Checked("CheckUpdate"));
    ASSERT_TRUE(wizard.Next());
    // Finish starts the run; BtnFinish then closes the wizard, and the process must end within
    // kEndTimeoutMs.
    ASSERT_TRUE(wizard.FinishAndWait(kOk, kRunTimeoutMs));
    wizard.Click("BtnFinish");
    ASSERT_TRUE(setup.WaitForExit(kEndTimeoutMs));
  }

  // Kant stays from the first installation, Hugo comes with the second.
  ExpectInstalled(Chosen(cd, dest, {}), "FR");
  const std::vector<std::string> list = ListPart(UninstallLog(dest));
  // From index 3 on, each old line, past the caption, message and question, must still be in the
  // new list.
  for (size_t i = 3; i < oldLog.size(); ++i) EXPECT_TRUE(Holds(list, oldLog[i])) << "old line lost: " << oldLog[i];
  EXPECT_TRUE(Holds(list, dest + "HUGO.DC3"));
  EXPECT_TRUE(Holds(list, dest + "KANT.DC3"));
}

// The first run leaves Hugo out, so Zola is installed; the second leaves Zola out and ticks
// CheckUpdate, so Zola's file can only vanish through the erasing.
TEST_F(SetupE2E, EraseBoxRemovesThePreviousInstallation) {
  const std::string cd = Cd("cd"), dest = Dest("Erase");
  Install(cd, {kHugo}, dest);
  ASSERT_TRUE(FileExists(dest + "ZOLA.DC3"));

  {
    SetupProcess setup(cd + "Setup.exe");
    Wizard wizard(setup);
    ASSERT_TRUE(WalkToLastPage(wizard, {kZola}, dest));
    wizard.Click("BtnPrevious");
    ASSERT_TRUE(wizard.WaitForPage(4));
    wizard.Click("CheckUpdate");
    // The click is posted, so the test waits until the box reads ticked before moving on.
    ASSERT_TRUE(WaitUntil([&] { return wizard.Checked("CheckUpdate"); }));
    ASSERT_TRUE(wizard.Next());
    ASSERT_TRUE(wizard.FinishAndWait(kOk, kRunTimeoutMs));
    wizard.Click("BtnFinish");
    ASSERT_TRUE(setup.WaitForExit(kEndTimeoutMs));
  }

  // Zola's files went with the old installation; the log starts afresh. The
  // erasing leaves folders: the Start-menu folder was there already.
  const ChosenInstall chosen = Chosen(cd, dest, {kZola});
  ExpectInstalled(chosen, "FR");
  EXPECT_TRUE(FileExists(dest + "HUGO.DC3"));
  const std::vector<std::string> list = ListPart(UninstallLog(dest));
  // false: the Start-menu folder already existed, so the fresh log must not list it.
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()), RecordedLines(chosen, false));
}

TEST_F(SetupE2E, QuitDuringExtractionRemovesWhatWasRecorded) {
  // The slow CD stretches the extraction so that the cancel lands while files are still being
  // written.
  const std::string cd = Cd("cd-slow"), dest = Dest("Quit");
  SetupProcess setup(cd + "Setup.exe");
  Wizard wizard(setup);
  HWND question = CancelDuringExtraction(wizard, dest);
  ASSERT_TRUE(question);
  EXPECT_NE(MessageFormText(question).find("Quitter Setup?"), std::string::npos) << MessageFormText(question);

  // The run waits for the answer between two files.
  const std::set<std::string> written = FilesIn(dest);
  // At four or more .ZIP files the question came after the last file, which the assertion below
  // reports as a CD not slow enough.
  const auto bulky =
      std::count_if(written.begin(), written.end(), [](const std::string& n) { return n.ends_with(".ZIP"); });
  ASSERT_TRUE(written.contains("ZARNO3.EXE"));
  ASSERT_LT(bulky, 4) << "the question came after the last file: make the slow CD slower";
  ASSERT_TRUE(AnswerMessageForm(question, Answer::Yes));
  ASSERT_TRUE(setup.WaitForExit()) << "the wizard did not end after the confirmed quit";

  // Only what the log never lists stays.
  std::set<std::string> left = FilesIn(dest);
  // UNINSTALL.EXE is the only file allowed to stay after the rollback.
  std::erase_if(left, [](const std::string& n) { return n == "UNINSTALL.EXE"; });
  EXPECT_TRUE(left.empty()) << "left behind: " << *left.begin();
  EXPECT_FALSE(KeyExists(kUninstallKeyPath));
  // StartMenuFolder has no trailing backslash, hence the separator added here.
  EXPECT_FALSE(FileExists(StartMenuFolder() + "\\ZARNO 3.lnk"));
}

// Wine links a new prefix's desktop to the host's home folder; the prefix
// set-up of the test scripts keeps the shortcut inside the prefix.
TEST_F(SetupE2E, DesktopShortcutStaysInsideThePrefix) {
  const std::string cd = Cd("cd"), dest = Dest("Desktop");
  {
    SetupProcess setup(cd + "Setup.exe");
    Wizard wizard(setup);
    ASSERT_TRUE(WalkToLastPage(wizard, {}, dest));
    wizard.Click("BtnPrevious");
    ASSERT_TRUE(wizard.WaitForPage(4));
    wizard.Click("CheckIconDesktop");
    ASSERT_TRUE(WaitUntil([&] { return wizard.Checked("CheckIconDesktop"); }));
    ASSERT_TRUE(wizard.Next());
    ASSERT_TRUE(wizard.FinishAndWait(kOk, kRunTimeoutMs));
    wizard.Click("BtnFinish");
    ASSERT_TRUE(setup.WaitForExit(kEndTimeoutMs));
  }

  // SameText because the link's target may differ from "Zarno3.exe" only in letter case.
  EXPECT_TRUE(SameText(LinkTarget(DesktopLink()), dest + "Zarno3.exe"));
  const char* home = std::getenv("ZARNO_HOST_HOME");
  ASSERT_TRUE(home && *home) << "ZARNO_HOST_HOME names no home folder (run-e2e.sh sets it)";
  // OnDriveZ turns the host path into the one Wine shows, so the test can look for the shortcut
  // where a linked desktop would have put it.
  EXPECT_FALSE(FileExists(OnDriveZ(home) + "\\ZARNO 3.lnk")) << "the shortcut went to the home folder " << home;
}

TEST_F(SetupE2E, NoPackageAnywhereAsksForTheDisc) {
  // The nocd folder holds no package, so Setup must ask for the disc in English and in French.
  SetupProcess setup(Cd("nocd") + "Setup.exe");
  HWND box = setup.WaitForWindowOfClass(kSystemDialogClass);
  ASSERT_TRUE(box) << "no message box";
  const std::string text = MessageBoxText(box);
  EXPECT_NE(text.find("Please Insert your ZARNO 3 CDROM"), std::string::npos) << text;
  EXPECT_NE(text.find("Insérez SVP votre CD d'ZARNO 3"), std::string::npos) << text;
  // The click is posted, so the test does not block on the box while Setup handles it.
  PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(setup.WaitForExit()) << "the program goes on without packages";
}

TEST_F(SetupE2E, SecondStartBringsTheFirstToTheFront) {
  const std::string cd = Cd("cd");
  SetupProcess first(cd + "Setup.exe");
  Wizard wizard(first);
  ASSERT_TRUE(wizard.WaitForStartUp());
  // Another window in front, as when the user went on working elsewhere.
  const std::unique_ptr<HWND__, decltype(&DestroyWindow)> other(
      CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                      GetModuleHandleA(nullptr), nullptr),
      &DestroyWindow);
  SetForegroundWindow(other.get());
  // Confirming the popup is in front first means the later wait proves the second start raised the
  // wizard.
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.get(); }));

  SetupProcess second(cd + "Setup.exe");
  EXPECT_TRUE(second.WaitForExit()) << "the second start stays:" << second.DescribeWindows();
  EXPECT_EQ(CountWindowsOfClass(kWizardClass), 1) << "a second wizard";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == wizard.Handle(); })) << "the first is not in front";
  EXPECT_EQ(wizard.Page(), 1) << "the first wizard stays where it was";
}

// A stranger's package beside a genuine CD, holding nothing but a program:
// Setup names both program packages and goes no further.
TEST_F(SetupE2E, ASecondProgramPackageStopsSetupBeforeAnything) {
  SetupProcess setup(Cd("planted-program") + "Setup.exe");
  HWND box = setup.WaitForWindowOfClass(kSystemDialogClass);
  ASSERT_TRUE(box) << "no message:" << setup.DescribeWindows();
  const std::string text = MessageBoxText(box);
  // The message must name both program packages and give the reason.
  for (const char* named : {"zarno3.pak", "Zzz.pak", "more than one program package"})
    EXPECT_NE(text.find(named), std::string::npos) << named << " not in: " << text;
  PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);

  // The wizard stays on its loading view, where it can only be closed.
  ASSERT_TRUE(WaitUntil([&] { return !setup.FindWindowOfClass(kSystemDialogClass); }));
  HWND form = setup.FindWindowOfClass(kWizardClass);
  ASSERT_TRUE(form) << setup.DescribeWindows();
  // Closing the window is the only way out left; the process must then end.
  PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_TRUE(setup.WaitForExit()) << "the wizard cannot be closed after the refusal";
}

// The destination is a link a user made to another folder: the Finish button
// refuses it, and nothing reaches the folder it leads to.
TEST_F(SetupE2E, DestinationThatIsALinkIsRefused) {
  // Cd("linked-dest") is the link, and Cd("link-target") the folder it leads to.
  const std::string link = Cd("linked-dest"), target = Cd("link-target");
  SetupProcess setup(Cd("cd") + "Setup.exe");
  Wizard wizard(setup);
  ASSERT_TRUE(WalkToLastPage(wizard, {}, link));
  wizard.Click("BtnFinish");
  HWND box = setup.WaitForWindowOfClass(kSystemDialogClass);
  ASSERT_TRUE(box) << "no message:" << setup.DescribeWindows();
  const std::string text = MessageBoxText(box);
  EXPECT_NE(text.find("is a link to another folder"), std::string::npos) << text;
  PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  // An empty target and no Uninstall key show that nothing of the run happened.
  EXPECT_TRUE(FilesIn(target).empty()) << "written through the link: " << *FilesIn(target).begin();
  EXPECT_FALSE(KeyExists(kUninstallKeyPath));
}

TEST_F(SetupE2E, DamagedCacheStillListsTheGroups) {
  SetupProcess setup(Cd("damaged-cache") + "Setup.exe");
  Wizard wizard(setup);
  ASSERT_TRUE(wizard.WaitForStartUp()) << "no page 1 with a damaged cache";
  // Two Next clicks reach the group page; each of the six names must appear within some line,
  // found by substring.
  ASSERT_TRUE(wizard.Next());
  ASSERT_TRUE(wizard.Next());
  const std::vector<std::string> lines = wizard.GroupLines();
  for (const char* shown : {"Romans", "Philosophie", "Victor Hugo", "Immanuel Kant", "Zola", "Descartes"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(shown) != std::string::npos; }))
        << shown << " missing from the group list";

  // Cancel asks through the program's own message form, answered with its own Yes button.
  wizard.Click("BtnCancel");
  HWND question = WaitForMessageForm(setup);
  ASSERT_TRUE(question);
  ASSERT_TRUE(AnswerMessageForm(question, Answer::Yes));
  EXPECT_TRUE(setup.WaitForExit());
}

}  // namespace zarno::e2e
