/*
 * Drives StartUp against a test CD laid out on a mapped drive C:, with the program at
 * C:\CD\Setup.exe. NoDialogs answers every dialog and records what it showed, and RecordingHost
 * records message pumping, closing and the hourglass. Together they let each test check the form's
 * page, its choices and its controls after StartUp returns or throws. LayOutCd writes the three
 * packages StartUp opens: setup.pak with SETUP.INI and the message files, prog.pak and lois.pak.
 * The tests cover language choice, the proposed install folder, failure paths, splash selection
 * and the system-update launch.
 */
#include "Setup/StartUp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "System/Errors.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno::test {
namespace {

constexpr uint16_t kFrench = 12, kGerman = 7, kJapanese = 17, kCustomLocale = 0;

StartUpSettings Settings(uint16_t language, const std::string& programFilesDir) {
  StartUpSettings settings;
  settings.systemLanguage = language;
  settings.programFilesDir = programFilesDir;
  return settings;
}

// Stands in for the screen and dialogs: a fixed 1024 x 768 screen and text 6 pixels wide per
// character and 13 high. Each modal dialog's caption and "Message" text is recorded and answered
// with mrYes.
class NoDialogs : public DialogHost, public TextMeasurer {
 public:
  TextSize ScreenSize() override { return {1024, 768}; }
  TextSize FrameSize() override { return {6, 25}; }
  std::string ApplicationTitle() override { return "Setup"; }
  bool RightToLeft() override { return false; }
  int32_t ShowModal(MessageDialog& dialog) override {
    captions.push_back(dialog.form->Caption());
    texts.push_back(dialog.form->FindComponent("Message")->AsControl()->Caption());
    return ++shown, mrYes;
  }
  void Beep() override {}
  void SetClipboardText(const std::string&) override {}
  TextSize SingleLine(std::string_view text) override { return {int32_t(text.size()) * 6, 13}; }
  TextSize Wrapped(std::string_view text, int32_t) override { return {int32_t(text.size()) * 6, 13}; }
  int shown = 0;
  std::vector<std::string> captions, texts;
};

// Repaint notes whether it ran while the hourglass was shown, and throws SetupError on request to
// exercise StartUp's error path.
class RecordingHost : public WizardHost {
 public:
  void ProcessMessages() override { ++pumps; }
  void Repaint() override {
    repaintedInHourglass = repaintedInHourglass || hourglass;
    if (failRepaint) throw SetupError("Stream read error");
  }
  void Close() override { closeAsked = true; }
  void ShowHourglass(bool shown) override { hourglass = shown; }
  void StartTypingPause() override {}
  int pumps = 0;
  bool closeAsked = false, hourglass = false, repaintedInHourglass = false, failRepaint = false;
};

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    std::filesystem::create_directories(temp / "C" / "CD");
    services.MapDrive('C', temp / "C");
    services.SetProgramPath("C:\\CD\\Setup.exe");
    services.platform.IsVista = false;
  }
  // Each message file carries an sSize line, so the size line the form shows comes from whichever
  // language file was chosen; more adds extra setup.pak entries.
  void LayOutCd(const std::vector<std::string>& messageFiles, const std::vector<TestEntry>& more = {}) {
    std::vector<TestEntry> main{{"SETUP.INI", Bytes("[Fonts]\r\nARIALN.TTF=Arial Narrow\r\n")}};
    for (const std::string& name : messageFiles) main.push_back({name, Bytes("[Messages]\r\nsSize=%d\r\n")});
    main.insert(main.end(), more.begin(), more.end());
    WritePak(temp / "C" / "CD" / "setup.pak", main);
    WritePak(temp / "C" / "CD" / "prog.pak", {{"ZARNO3.EXE", Bytes("MZ")}});
    WritePak(temp / "C" / "CD" / "lois.pak", {Collection("LOIS.DC3", "Lois", "FR", "LOIS")});
  }
  // The programs folder is given with a trailing backslash; the proposed path must still come out
  // with a single separator.
  bool Start(uint16_t language) { return StartUp(form, services, lang, host, Settings(language, "C:\\Program Files\\")); }

  TempFolder temp;
  HostServices services;
  Localisation lang;
  NoDialogs dialogHost;
  MessageDialogs dialogs{lang, dialogHost, dialogHost};
  RecordingHost host;
  // Members are initialised in declaration order: dialogs needs lang and dialogHost, and form
  // needs all of these, so form must stay last.
  TForm1 form{services, lang, dialogs, host};
};

TEST_F(StartUpTest, PreparesPageOneInTheSystemsLanguage) {
  LayOutCd({"FR.MSG", "EN.MSG", "DE.MSG"});
  ASSERT_TRUE(Start(kGerman));
  EXPECT_EQ(form.Choices.LanguageCode, "DE");
  EXPECT_EQ(form.Choices.SourceFolder, "C:\\CD\\");
  EXPECT_NE(form.Choices.SetupIni, nullptr);
  EXPECT_EQ(form.CurrentPage, 1);
  EXPECT_TRUE(form.WelcomePage->Visible());
  EXPECT_FALSE(form.ReadyPage->Visible());
  EXPECT_FALSE(form.Progress->Visible());
  EXPECT_TRUE(form.ReadyAdvice->Visible());
  EXPECT_TRUE(form.BtnCancel->Visible());
  EXPECT_EQ(form.ReadyTitle->Caption(), "ZARNO 3...");
  EXPECT_EQ(form.EditPath->Text(), "C:\\Program Files\\Zarno3");
  // The collection group is listed as a header followed by its indented collection, then the
  // program group, and all three start checked.
  EXPECT_EQ(form.Groupes->Strings(), (std::vector<std::string>{"lois:", "    Lois", "prog"}));
  EXPECT_TRUE(form.Groupes->ItemChecked(0) && form.Groupes->ItemChecked(1) && form.Groupes->ItemChecked(2));
  EXPECT_EQ(form.SizeLine->Caption(), "0");  // the German file's size line
  // StartUp must pump messages while it works.
  EXPECT_GT(host.pumps, 0);
}

TEST_F(StartUpTest, LanguageRules) {
  LayOutCd({"FR.MSG", "BR.MSG", "EN.MSG"});
  ASSERT_TRUE(Start(kFrench));
  EXPECT_EQ(form.Choices.LanguageCode, "BR");  // the last file of the system's language decides
  EXPECT_TRUE(form.LanguageAvailable[19] && form.LanguageAvailable[4] && form.LanguageAvailable[15]);
  EXPECT_FALSE(form.LanguageAvailable[13]);

  // A second form reuses the same services and host; with no Japanese message file, StartUp falls
  // back to English.
  TForm1 other{services, lang, dialogs, host};
  ASSERT_TRUE(StartUp(other, services, lang, host, Settings(kJapanese, "C:\\Program Files")));
  EXPECT_EQ(other.Choices.LanguageCode, "EN");
}

// Custom and unspecified user locales report language 0, which is also the
// mark of the languages that are never proposed.
TEST_F(StartUpTest, LanguageZeroIsNeverProposed) {
  LayOutCd({"FR.MSG", "HE.MSG", "LA.MSG", "SY.MSG"});
  ASSERT_TRUE(Start(kCustomLocale));
  EXPECT_EQ(form.Choices.LanguageCode, "EN");
  EXPECT_TRUE(form.LanguageAvailable[1] && form.LanguageAvailable[3]);
}

TEST_F(StartUpTest, VistaProposesTheDriveRoot) {
  LayOutCd({"FR.MSG"});
  // Switched on before StartUp so that the proposed folder is the drive root instead of the
  // programs folder.
  services.platform.IsVista = true;
  ASSERT_TRUE(Start(kFrench));
  EXPECT_EQ(form.EditPath->Text(), "C:\\Zarno3");
}

TEST_F(StartUpTest, WithoutAMainPackageTheWindowCloses) {
  // No packages were written, so StartUp returns false, asks the window to close, shows one error
  // box and never leaves the loading page 0.
  EXPECT_FALSE(Start(kFrench));
  EXPECT_TRUE(host.closeAsked);
  EXPECT_TRUE(form.CloseMarkerSet());
  EXPECT_EQ(services.ErrorBoxes.size(), 1u);
  EXPECT_EQ(form.CurrentPage, 0);
}

TEST_F(StartUpTest, TheHourglassShowsWhileThePackagesOpenAndGoesOnEveryWayOut) {
  LayOutCd({"FR.MSG"});
  ASSERT_TRUE(Start(kFrench));
  EXPECT_TRUE(host.repaintedInHourglass);
  EXPECT_FALSE(host.hourglass);

  TForm1 failing{services, lang, dialogs, host};
  // Repaint now throws inside StartUp; the exception must still leave with the hourglass cleared
  // and the form on page 0.
  host.failRepaint = true;
  EXPECT_THROW(StartUp(failing, services, lang, host, Settings(kFrench, "C:\\Program Files")), SetupError);
  EXPECT_FALSE(host.hourglass);
  EXPECT_EQ(failing.CurrentPage, 0);  // the loading view stays
}

TEST_F(StartUpTest, ACollectionInTheOldFormatIsReportedUnderTheApplicationTitle) {
  LayOutCd({"FR.MSG"});
  WritePak(temp / "C" / "CD" / "vieux.pak", {{"ANCIEN.DC3", Bytes("DC3 old format")}});
  StartUpSettings settings = Settings(kFrench, "C:\\Program Files");
  // The message is routed through the localised dialogs, whose caption comes from NoDialogs'
  // application title.
  settings.showMessage = [&](const std::string& text) { dialogs.LangShowMessage(text); };
  ASSERT_TRUE(StartUp(form, services, lang, host, settings));
  ASSERT_EQ(dialogHost.texts.size(), 1u);
  // The lone "\r" separates the text from the package name; the start still succeeds and reaches
  // page 1.
  EXPECT_EQ(dialogHost.texts[0], "BUG: ancienne version de DC3\rvieux.pak");
  EXPECT_EQ(dialogHost.captions[0], "Setup");
  EXPECT_EQ(form.CurrentPage, 1);
}

TEST_F(StartUpTest, ShowsOnlyTheEditionsSplash) {
  LayOutCd({"FR.MSG"}, {{"SPLASH .GIF", Bytes("GIF89a")}, {"SPLASHA.GIF", Bytes("GIF89a")}});
  std::vector<std::string> shown;
  StartUpSettings settings = Settings(kFrench, "C:\\Program Files");
  // Records the entry name of each splash StartUp asks to show.
  settings.showSplash = [&](TPak& pak, int32_t index) { shown.push_back(pak.Entry(index).Name); };
  ASSERT_TRUE(StartUp(form, services, lang, host, settings));
  // With the default edition letter ' ', only "SPLASH .GIF" is shown and "SPLASHA.GIF" is passed
  // over.
  EXPECT_EQ(shown, std::vector<std::string>{"SPLASH .GIF"});

  TForm1 partner{services, lang, dialogs, host};
  settings.editionLetter = 'A';
  ASSERT_TRUE(StartUp(partner, services, lang, host, settings));
  EXPECT_EQ(shown.back(), "SPLASHA.GIF");
  EXPECT_EQ(partner.Choices.EditionLetter, 'A');
}

// The folders an earlier Setup would have used, all made in advance by
// someone else, and a file of the updater's name lying in the temporary folder.
TEST_F(StartUpTest, TheSystemUpdateRunsFromAFreshFolderOfItsOwn) {
  const std::vector<uint8_t> updater = TextLikeBytes(5000);
  LayOutCd({"FR.MSG"}, {{"50COMUPD.EXE", updater}});
  const std::filesystem::path tempHost = temp / "C" / "Temp";
  // Pre-making ZarnoUpdate1 to ZarnoUpdate1000 and planting a file of the updater's name checks
  // that StartUp neither reuses these folders nor runs or overwrites the planted file.
  for (int n = 1; n <= 1000; ++n) std::filesystem::create_directories(tempHost / ("ZarnoUpdate" + std::to_string(n)));
  WriteHostFile(tempHost / "50COMUPD.EXE", Bytes("planted"));
  std::vector<std::string> messages;
  StartUpSettings settings = Settings(kFrench, "C:\\Program Files");
  settings.tempFolder = "C:\\Temp\\";
  settings.showMessage = [&](const std::string& text) { messages.push_back(text); };

  TForm1 modern{services, lang, dialogs, host};
  ASSERT_TRUE(StartUp(modern, services, lang, host, settings));  // not needed: the entry is passed over
  EXPECT_TRUE(services.openedDocuments.empty());

  // Replaces setup.pak with one holding a nameless entry; the next layout restores the updater
  // before the real run.
  LayOutCd({"FR.MSG"}, {{"", Bytes("MZ nameless")}});
  TForm1 nameless{services, lang, dialogs, host};
  ASSERT_TRUE(StartUp(nameless, services, lang, host, settings));  // an empty name is no updater either
  EXPECT_TRUE(services.openedDocuments.empty());
  LayOutCd({"FR.MSG"}, {{"50COMUPD.EXE", updater}});

  settings.needsSystemUpdate = true;
  // When an update is needed, StartUp copies the updater out, opens it, shows the message and asks
  // to close, returning false.
  EXPECT_FALSE(StartUp(form, services, lang, host, settings));
  ASSERT_EQ(services.openedDocuments.size(), 1u);
  const std::string started = services.openedDocuments[0].program;
  EXPECT_EQ(started.rfind("C:\\Temp\\ZarnoUpdate", 0), 0u) << started;
  // The length matches a folder name of 16 characters after "ZarnoUpdate", so it cannot be any of
  // the pre-made numbered folders.
  EXPECT_EQ(started.size(), std::string("C:\\Temp\\ZarnoUpdate0123456789ABCDEF\\50COMUPD.EXE").size()) << started;
  EXPECT_EQ(ReadHostFile(services.HostPath(started)), updater);
  // The planted file directly in the temporary folder is left untouched.
  EXPECT_EQ(ReadHostFile(tempHost / "50COMUPD.EXE"), Bytes("planted"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("This program requires a system update.\r", 0), 0u);
  EXPECT_TRUE(host.closeAsked);
  EXPECT_EQ(form.CurrentPage, 0);

  // The name cannot be foretold: the next start uses another folder.
  TForm1 again{services, lang, dialogs, host};
  EXPECT_FALSE(StartUp(again, services, lang, host, settings));
  ASSERT_EQ(services.openedDocuments.size(), 2u);
  EXPECT_NE(services.openedDocuments[1].program, started);
}

}  // namespace
}  // namespace zarno::test
