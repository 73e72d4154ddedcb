/*
 * Runs whole installations through the fixture's Finish() against fake host services and a fake
 * wizard window, then inspects what the run left behind: destination files, uninstall log lines,
 * registry values, shell links, fonts, started programs, progress positions and status texts.
 * Failures split in two: those that stop before anything is written throw PreparationError, and
 * those that end a started run throw a plain SetupError. Other tests plant a hostile old log,
 * unsafe entry names or a link as destination, or stop a run through the onPump hook, and then
 * check what the rollback removes. Loops inside one test reset only choices and window, so files
 * from earlier cases remain.
 */
#include <gtest/gtest.h>

#include "System/Paths.h"
#include "InstallMain/Progress.h"
#include "InstallMain/UninstallLog.h"
#include "InstallPak/PakFormat.h"
#include "InstallPak/PakWriter.h"
#include "RunFixture.h"
#include "System/ByteReader.h"
#include "System/Errors.h"
#include "System/FileStream.h"

namespace zarno::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The key line written after the log header when the run makes an Add/Remove Programs entry; runs
// that make none write an empty line in its place.
const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3";
// The header lines that the French language gives every new log.
const Lines kFrenchHeader = {"Désinstaller ZARNO 3", "ZARNO 3 a été désinstallé avec succès",
                             "Souhaitez-vous tout de même continuer?"};
// The configuration as delivered; the run rewrites Langue and the cd value and must keep Zoom and
// the [Fenetre] section.
const std::string kPreferences =
    "; delivered\r\n[Prefs]\r\nLangue=DE\r\nZoom=3\r\ncd=X:\\OLD\\\r\n\r\n[Fenetre]\r\nLeft=10\r\n";

std::string Text(const fs::path& path) {
  const std::vector<uint8_t> bytes = ReadHostFile(path);
  return std::string(bytes.begin(), bytes.end());
}

Lines Joined(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Copying(const std::string& name) { return "Copie du fichier " + name + " en cours..."; }

class InstallRunTest : public RunFixture {
 protected:
  // The program group and two groups of collections, as on the road of one installation.
  void AddStandardPackages() {
    AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 70000, 1), {"UNINSTALL.EXE", Bytes("uninstaller")},
                         {"RIZIVIDA.INI", Bytes(kPreferences)}, {"ARIAL.TTF", RandomBytes(3000, 2)},
                         {"LOGO.GIF", RandomBytes(5000, 3)}});
    AddPak("CODES.PAK", {Collection("CIVIL.DC3", "Code civil", "FR", "CIVIL"),
                         Collection("PENAL.DC3", "Code pénal", "FR", "PENAL"), {"CIVIL.FUL", RandomBytes(9000, 4)},
                         {"PENAL.FUL", RandomBytes(8000, 5)}});
    AddPak("TRAVAIL.PAK", {Collection("TRAVAIL.DC3", "Code du travail", "FR", "TRAVAIL"),
                           {"TRAVAIL.FUL", RandomBytes(7000, 6)}});
    // FillGroupLines turns the added collections into choices.GroupLines, whose checked flag
    // decides which collections are installed.
    FillGroupLines();
  }

  // The bar after Finish and after each entry installed in this order: the
  // stored bytes done so far divided by the bytes per step, the total div 200.
  std::vector<int32_t> ExpectedPositions(const Lines& installedInOrder) const {
    std::vector<int32_t> sizes;
    // FindEntry gives 0 when a package lacks the name, so each name takes its stored size from the
    // package that holds it.
    for (const std::string& name : installedInOrder)
      for (const auto& pak : choices.Paks)
        if (const int32_t i = pak->FindEntry(name)) sizes.push_back(int32_t(pak->Entry(i).StoredSize));
    int64_t total = 0;
    for (int32_t size : sizes) total += size;
    // Worked example: 40,000 stored bytes give 200 per step, so after entries of 10,000 and 30,000
    // bytes the positions are 0, 50 and 200.
    const int64_t perStep = total / 200;
    std::vector<int32_t> positions{0};
    int64_t done = 0;
    for (int32_t size : sizes) positions.push_back(int32_t((done += size) / perStep));
    return positions;
  }

  // Without a guarded copy the entry starts the destination's own
  // uninstaller; a program without a version resource shows no version.
  void ExpectTheDestinationsUninstallerInTheEntry() {
    // operator[] adds a missing key, so a run that made no entry shows up as failed comparisons
    // rather than a crash.
    std::map<std::string, std::string>& entry = services.registry[kKey];
    EXPECT_EQ(entry["UninstallString"], "\"" + kDest + "unInstall.exe\"");
    EXPECT_EQ(entry["DisplayIcon"], "\"" + kDest + "unInstall.exe\"");
    EXPECT_EQ(entry.count("DisplayVersion"), 0u);
  }

  void WriteOldLog(const std::string& key, const Lines& list) {
    fs::create_directories(Host(kDest));
    // The old log has an English header, followed by its key line and then its lines.
    WriteUninstallLog(services, kDest + "unInstall.log", {"Uninstall ZARNO 3", "done", "go on?", key}, list);
    // Marks the destination as holding an earlier installation, so the run reads this log.
    choices.PreviousInstallFound = true;
  }
};

TEST_F(InstallRunTest, RoadOfOneInstallation) {
  AddStandardPackages();
  // Leaves Code pénal unticked, so PENAL.DC3 and PENAL.FUL must stay out while the other
  // collections go in.
  Untick("Code pénal");
  // SETUP.INI names ARIAL.TTF as a font, which also sends the file to the system Fonts folder and
  // the font registry key.
  choices.SetupIni = std::make_unique<IniFile>("[Fonts]\r\nARIAL.TTF=Arial (TrueType)\r\n");
  // The version is looked up under this spelling of the program's path and comes back as
  // DisplayVersion.
  services.fileVersions[kDest + "Zarno3.exe"] = "3.1.0.7";
  Finish();

  // Every entry of the program group, the ticked collections and their indexes.
  for (const char* name : {"ZARNO3.EXE", "UNINSTALL.EXE", "ARIAL.TTF", "LOGO.GIF", "CIVIL.DC3", "CIVIL.FUL",
                           "TRAVAIL.DC3", "TRAVAIL.FUL", "unInstall.log"})
    EXPECT_TRUE(fs::exists(DestFile(name))) << name;
  EXPECT_FALSE(fs::exists(DestFile("PENAL.DC3")));
  EXPECT_FALSE(fs::exists(DestFile("PENAL.FUL")));
  EXPECT_EQ(ReadHostFile(DestFile("ZARNO3.EXE")), TextLikeBytes(70000, 1));
  EXPECT_EQ(ReadHostFile(DestFile("CIVIL.FUL")), RandomBytes(9000, 4));
  // Installed files take the entry's stored date, here TestEntry's default.
  EXPECT_EQ(services.FileDate(kDest + "ZARNO3.EXE"), TestEntry{}.date);
  EXPECT_EQ(services.FileDate(kDest + "CIVIL.FUL"), TestEntry{}.date);

  // The installed configuration learns the language and the packages' folder; the rest stays.
  const IniFile prefs(Text(DestFile("RIZIVIDA.INI")));
  EXPECT_EQ(prefs.ReadString("Prefs", "Langue"), "FR");
  EXPECT_EQ(prefs.ReadString("Prefs", "CD"), "C:\\CD\\");
  EXPECT_EQ(prefs.ReadString("Prefs", "Zoom"), "3");
  EXPECT_EQ(prefs.ReadString("Fenetre", "Left"), "10");

  // The font went to the system under its name from SETUP.INI.
  EXPECT_EQ(ReadHostFile(Host("C:\\Windows\\Fonts\\ARIAL.TTF")), RandomBytes(3000, 2));
  EXPECT_EQ(services.registry["Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"]["Arial (TrueType)"],
            "ARIAL.TTF");
  EXPECT_EQ(services.systemFonts, Lines{"C:\\Windows\\Fonts\\ARIAL.TTF"});

  const std::string menu = "C:\\Menu\\Programs\\Zarno 3\\";
  // Log order: header, key line, the start menu folder and its links, the folder line marked with
  // +, then the installed paths sorted by name. UNINSTALL.EXE is installed but not listed.
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {kKey, menu, menu + "Désinstaller ZARNO 3.lnk", menu + "Internet.lnk",
                                               menu + "ZARNO 3.lnk", "C:\\Menu\\Programs\\Zarno 3+", kDest + "ARIAL.TTF", kDest + "CIVIL.DC3",
                                               kDest + "CIVIL.FUL", kDest + "LOGO.GIF", kDest + "RIZIVIDA.INI", kDest + "TRAVAIL.DC3",
                                               kDest + "TRAVAIL.FUL", kDest + "ZARNO3.EXE"}));
  ASSERT_EQ(services.shellLinks.size(), 3u);
  EXPECT_EQ(services.shellLinks[0].target, kDest + "Zarno3.exe");
  EXPECT_EQ(services.shellLinks[1].target, kDest + "unInstall.exe");
  EXPECT_EQ(services.shellLinks[2].description, "Update / Mise à jour");
  EXPECT_EQ(services.shellLinks[2].iconFile, "");
  // Add/Remove Programs starts the copy in the administrators' folder, told where the installation lies.
  const std::string guarded = "C:\\Program Files\\ZARNO 3 unInstall\\";
  // A single guarded folder receives the uninstaller and a log identical to the destination's.
  EXPECT_EQ(services.guardedFolders, Lines{guarded});
  EXPECT_EQ(ReadHostFile(Host(guarded + "unInstall.exe")), Bytes("uninstaller"));
  EXPECT_EQ(ReadUninstallLog(services, guarded), ReadUninstallLog(services, kDest));
  // EstimatedSize counts the configuration as delivered rather than as rewritten, plus every other
  // destination file except the log, rounded up to whole KiB; for example, 1,025 bytes would give
  // 2.
  uint64_t bytes = kPreferences.size();
  for (const auto& file : fs::directory_iterator(Host(kDest)))
    if (file.path().filename() != "unInstall.log" && file.path().filename() != "RIZIVIDA.INI") bytes += file.file_size();
  EXPECT_EQ(services.registry[kKey],
            (std::map<std::string, std::string>{
                {"DisplayName", "ZARNO 3"},
                {"UninstallString", "\"" + guarded + "unInstall.exe\" /FOLDER \"C:\\Program Files\\Zarno3\""},
                {"InstallPath", kDest},
                {"DisplayIcon", "\"" + guarded + "unInstall.exe\""},
                {"Publisher", "Éditions Lunaret"},
                {"DisplayVersion", "3.1.0.7"},
                {"EstimatedSize", std::to_string((bytes + 1023) / 1024)},
                {"NoModify", "1"},
                {"NoRepair", "1"}}));
  ASSERT_EQ(services.startedPrograms.size(), 1u);
  // The program is started under its lower-case name with /I, during the "Indexation des
  // documents" status near the end.
  EXPECT_EQ(services.startedPrograms[0].program, kDest + "zarno3.exe");
  EXPECT_EQ(services.startedPrograms[0].parameters, "/I");
  EXPECT_EQ(services.startedPrograms[0].folder, kDest);
  EXPECT_EQ(services.startedPrograms[0].showMode, kShowNormal);

  // The last page ends on the closing message with the OK button.
  EXPECT_FALSE(window.readyTextsShown);
  EXPECT_FALSE(window.buttons[WizardButton::Previous]);
  EXPECT_FALSE(window.buttons[WizardButton::Cancel]);
  EXPECT_TRUE(window.buttons[WizardButton::Finish]);
  EXPECT_EQ(window.finishCaption, "OK");
  EXPECT_FALSE(window.progressVisible);
  EXPECT_EQ(window.progressMaximum, kProgressSteps);
  EXPECT_TRUE(std::is_sorted(window.positions.begin(), window.positions.end()));
  EXPECT_EQ(window.positions.back(), kProgressSteps);
  // Positions follow install order: packages in the order added, entries in package order, the
  // unticked PENAL files skipped, and one position before the first entry.
  EXPECT_EQ(window.positions, ExpectedPositions({"ZARNO3.EXE", "UNINSTALL.EXE", "RIZIVIDA.INI", "ARIAL.TTF", "LOGO.GIF",
                                                 "CIVIL.DC3", "CIVIL.FUL", "TRAVAIL.DC3", "TRAVAIL.FUL"}));
  EXPECT_NE(std::find(window.statuses.begin(), window.statuses.end(), Copying("CIVIL.DC3")), window.statuses.end());
  const Lines tail(window.statuses.end() - 4, window.statuses.end());
  EXPECT_EQ(tail, (Lines{"Créer des icônes dans le menu démarrer",
                         "Ajoute une entrée à la liste \"Ajout/suppression de programmes\"",
                         "Indexation des documents...\r\nVeuillez patienter",
                         "L'installation s'est terminée avec succès!"}));
  // closeMarker is set once the run is over; the quit tests set it themselves from onPump,
  // standing for the user's confirmed leaving.
  EXPECT_TRUE(window.closeMarker);
  EXPECT_TRUE(choices.InstallStarted);
  EXPECT_EQ(choices.DestFolder, kDest);

  // From now on Finish only closes the wizard.
  Installation(services, window, lang, choices).BtnFinishClick();
  EXPECT_TRUE(window.closeRequested);
  EXPECT_EQ(services.startedPrograms.size(), 1u);
}

TEST_F(InstallRunTest, NothingTickedStillIntegrates) {
  AddPak("CODES.PAK", {Collection("CIVIL.DC3", "Code civil", "FR", "CIVIL"), {"CIVIL.FUL", RandomBytes(900, 4)}});
  FillGroupLines();
  // With no group ticked and no Add/Remove entry, the destination holds a single file and the
  // log's key line is empty, yet the start menu links are still made.
  for (GroupLine& line : choices.GroupLines) line.checked = false;
  choices.AddRemoveEntry = false;
  Finish();
  EXPECT_EQ(std::distance(fs::directory_iterator(Host(kDest)), fs::directory_iterator()), 1);
  const std::string menu = "C:\\Menu\\Programs\\Zarno 3\\";
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {"", menu, menu + "Désinstaller ZARNO 3.lnk", menu + "Internet.lnk",
                                               menu + "ZARNO 3.lnk", "C:\\Menu\\Programs\\Zarno 3+"}));
  EXPECT_TRUE(services.registry.empty());
  EXPECT_TRUE(services.guardedFolders.empty());
  // The indexing program is not there; that goes unreported.
  ASSERT_EQ(services.startedPrograms.size(), 1u);
  EXPECT_TRUE(window.closeMarker);
}

// An uninstaller lying in the destination, which anyone may have put there,
// is never copied into the administrators' folder.
TEST_F(InstallRunTest, WithoutADeliveredUninstallerTheEntryStartsTheDestinationsPath) {
  // The planted file stays where it is; with nothing delivered under that name, no guarded folder
  // is made.
  fs::create_directories(Host(kDest));
  WriteHostFile(DestFile("unInstall.exe"), Bytes("planted"));
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  FillGroupLines();
  Finish();
  ExpectTheDestinationsUninstallerInTheEntry();
  EXPECT_FALSE(fs::exists(Host("C:\\Program Files\\ZARNO 3 unInstall")));
}

TEST_F(InstallRunTest, WithoutAProgramFilesFolderTheEntryStartsTheDestinationsUninstaller) {
  // With no Program Files folder known, no guarded copy is made.
  services.programFilesFolder.clear();
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100), {"UNINSTALL.EXE", Bytes("uninstaller")}});
  FillGroupLines();
  Finish();
  ExpectTheDestinationsUninstallerInTheEntry();
  EXPECT_TRUE(services.guardedFolders.empty());
}

TEST_F(InstallRunTest, SameNameInTwoPackagesIsReplacedAndListedOnce) {
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100), {"README.TXT", Bytes("first")}});
  // The later package wins: README.TXT holds the second text, and it appears in the log once, as
  // does ZARNO3.EXE.
  AddPak("ZARNO2.PAK", {TextEntry("ZARNO3.EXE", 100), {"README.TXT", Bytes("second")}});
  choices.CreateStartMenuIcons = false;
  Finish();
  EXPECT_EQ(Text(DestFile("README.TXT")), "second");
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {kKey, kDest + "README.TXT", kDest + "ZARNO3.EXE"}));
}

// A package built from a folder tree: the run makes the folders it needs and
// records those it made, for the uninstaller to remove once they are empty.
TEST_F(InstallRunTest, EntriesInSubfoldersInstallAndTheirNewFoldersAreRecorded) {
  fs::create_directories(DestFile("DATA"));
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100), {"DOC\\GUIDE.TXT", Bytes("guide")},
                       {"DOC\\IMAGES\\PLAN.GIF", Bytes("GIF89a")}, {"DATA\\MOTS.TXT", Bytes("mots")}});
  choices.CreateStartMenuIcons = false;
  Finish();
  EXPECT_EQ(Text(DestFile("DOC/GUIDE.TXT")), "guide");
  EXPECT_EQ(Text(DestFile("DOC/IMAGES/PLAN.GIF")), "GIF89a");
  EXPECT_EQ(Text(DestFile("DATA/MOTS.TXT")), "mots");
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {kKey, kDest + "DATA\\MOTS.TXT", kDest + "DOC\\", kDest + "DOC\\GUIDE.TXT",
                                               kDest + "DOC\\IMAGES\\", kDest + "DOC\\IMAGES\\PLAN.GIF",
                                               kDest + "ZARNO3.EXE"}));
}

TEST_F(InstallRunTest, ReadOnlyFontIsSkippedOtherReadOnlyFileEndsTheRun) {
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100), {"ARIAL.TTF", Bytes("new font")}, {"README.TXT", Bytes("new")},
                       {"LAST.TXT", Bytes("last")}});
  fs::create_directories(Host(kDest));
  // Both old files are made read-only before the run.
  for (const char* name : {"ARIAL.TTF", "README.TXT"}) {
    WriteHostFile(DestFile(name), Bytes("old"));
    fs::permissions(DestFile(name), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  try {
    Finish();
    ADD_FAILURE() << "the run went on over a read-only file";
  } catch (const SetupError& e) {
    // The message must begin with the text for the file that could not be created; rfind at
    // position 0 tests that prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + kDest + "README.TXT\". ", 0), 0u) << e.what();
    // The error must be a plain SetupError rather than a PreparationError, because the run had
    // already begun writing.
    EXPECT_EQ(dynamic_cast<const PreparationError*>(&e), nullptr) << "a failure of the run must end the program";
  }
  EXPECT_EQ(Text(DestFile("ARIAL.TTF")), "old");
  EXPECT_TRUE(services.systemFonts.empty());
  // Apart from the start, only ZARNO3.EXE moved the bar; the run stopped at README.TXT, so
  // LAST.TXT was never reached.
  EXPECT_EQ(window.positions.size(), 2u);  // the start, then ZARNO3.EXE: the skipped font moves nothing
  EXPECT_EQ(Text(DestFile("README.TXT")), "old");
  EXPECT_TRUE(fs::exists(DestFile("ZARNO3.EXE")));
  EXPECT_FALSE(fs::exists(DestFile("LAST.TXT")));
  // The failed run's log names what it wrote; the file it could not replace was never its own.
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {"", kDest + "ZARNO3.EXE"}));
  for (const char* name : {"ARIAL.TTF", "README.TXT"}) fs::permissions(DestFile(name), fs::perms::owner_all);
}

TEST_F(InstallRunTest, DriveRootDestinationHasOneBackslash) {
  fs::create_directories(temp / "d");
  services.MapDrive('D', temp / "d");
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  // The root keeps a single backslash in the choices, the log and InstallPath.
  choices.DestFolder = "D:\\";
  choices.CreateStartMenuIcons = false;
  Finish();
  EXPECT_EQ(choices.DestFolder, "D:\\");
  EXPECT_TRUE(fs::exists(temp / "d" / "ZARNO3.EXE"));
  EXPECT_EQ(ReadUninstallLog(services, "D:\\"),
            Joined(kFrenchHeader, {"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZARNO 3", "D:\\ZARNO3.EXE"}));
  EXPECT_EQ(services.registry[kKey]["InstallPath"], "D:\\");
}

TEST_F(InstallRunTest, RelativeDestinationIsMadeAbsoluteAndCreated) {
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  services.SetCurrentFolder("C:\\Program Files\\");
  // A relative folder is resolved against the current folder, which gives kDest; afterwards the
  // current folder is the packages' folder.
  choices.DestFolder = "Zarno3\\";
  choices.CreateStartMenuIcons = false;
  Finish();
  EXPECT_EQ(choices.DestFolder, kDest);
  EXPECT_EQ(services.CurrentFolder(), "C:\\CD\\");
  EXPECT_TRUE(fs::exists(DestFile("ZARNO3.EXE")));
}

TEST_F(InstallRunTest, DestinationWithoutParentStopsBeforeTheRun) {
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  choices.DestFolder = "C:\\Missing\\Zarno3";
  // The inner catch checks the message and then rethrows, so EXPECT_THROW can check the type.
  EXPECT_THROW(
      {
        try {
          Finish();
        } catch (const SetupError& e) {
          EXPECT_STREQ(e.what(), "I/O error 3");
          throw;
        }
      },
      PreparationError);
  // InstallStarted is set even though the run stopped in preparation, and no folder was created.
  EXPECT_TRUE(choices.InstallStarted);
  EXPECT_FALSE(fs::exists(temp / "c" / "Missing"));
  EXPECT_TRUE(services.startedPrograms.empty());
}

// A link made by a user in place of the destination folder would take the
// administrator's writes elsewhere.
TEST_F(InstallRunTest, DestinationThatIsALinkIsRefusedBeforeTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows build's C++ library makes no links; the end-to-end run plants one under Wine";
#endif
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  fs::create_directories(temp / "c" / "Elsewhere");
  // Creates the destination's parent so the link can take the destination's own name, without the
  // trailing backslash.
  fs::create_directories(Host(kDest).parent_path().parent_path());
  fs::create_directory_symlink(temp / "c" / "Elsewhere", Host(StripTrailingBackslash(kDest)));
  try {
    Finish();
    ADD_FAILURE() << "the link was followed";
  } catch (const PreparationError& refused) {
    EXPECT_NE(std::string(refused.what()).find("C:\\Program Files\\Zarno3 is a link"), std::string::npos)
        << refused.what();
  }
  // Nothing was written through the link.
  EXPECT_TRUE(fs::is_empty(temp / "c" / "Elsewhere"));
  EXPECT_TRUE(services.startedPrograms.empty());
}

// The message carries the system's own code; the current folder never stands
// in for an empty destination.
TEST_F(InstallRunTest, PreparationFailuresStopBeforeTheRunWithTheSystemsCode) {
  // A file standing where the destination, or its parent, should be, for the third and fourth
  // cases.
  WriteHostFile(Host("C:\\File.txt"), Bytes("x"));
  const struct {
    const char* dest;
    const char* source;
    const char* error;
  } cases[] = {
      {"", "C:\\CD\\", "I/O error 123"},
      {"C:\\Missing\\Zarno3", "C:\\CD\\", "I/O error 3"},
      {"C:\\File.txt", "C:\\CD\\", "I/O error 183"},
      {"C:\\File.txt\\Zarno3", "C:\\CD\\", "I/O error 3"},
      {"C:\\Zarno3", "C:\\Gone\\", "I/O error 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dest);
    // Only choices and window are reset; services and the temporary folder carry over, so the
    // ZARNO3.EXE scan below covers every case so far.
    choices = InstallChoices();
    window = FakeWindow();
    // The package is added while the source is C:\CD\, and the case's own source is set
    // afterwards, so the last case points at a folder the test never made.
    choices.SourceFolder = "C:\\CD\\";
    AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
    choices.DestFolder = c.dest;
    choices.SourceFolder = c.source;
    try {
      Finish();
      ADD_FAILURE() << "the run went on";
    } catch (const PreparationError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_TRUE(choices.InstallStarted);
    EXPECT_TRUE(services.startedPrograms.empty());
    for (const auto& item : fs::recursive_directory_iterator(temp.Path()))
      EXPECT_NE(item.path().filename(), "ZARNO3.EXE") << item.path();
  }
}

// A typed network path is taken as it stands, never as a folder of the current drive.
TEST_F(InstallRunTest, NetworkDestinationInstallsOnTheShare) {
  fs::create_directories(temp / "share" / "Menu");
  services.MapShare("\\\\server\\share", temp / "share");
  services.SetSpecialFolder(kCsidlPrograms, "\\\\server\\share\\Menu");
  // A local folder with the share's path under C:, which must stay empty: the network path is
  // never read as C:\server\share.
  fs::create_directories(temp / "c" / "server" / "share" / "Zarno3");
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  choices.DestFolder = "\\\\server\\share\\Zarno3";
  Finish();
  // The typed path gains a trailing backslash, and the files, the log and the links all land on
  // the share.
  EXPECT_EQ(choices.DestFolder, "\\\\server\\share\\Zarno3\\");
  EXPECT_TRUE(fs::exists(temp / "share" / "Zarno3" / "ZARNO3.EXE"));
  EXPECT_TRUE(fs::exists(temp / "share" / "Zarno3" / "unInstall.log"));
  EXPECT_TRUE(fs::is_empty(temp / "c" / "server" / "share" / "Zarno3"));
  EXPECT_TRUE(fs::exists(temp / "share" / "Menu" / "Zarno 3" / "ZARNO 3.lnk"));
}

TEST_F(InstallRunTest, UpdateMergesTheOldLogsLinesAndKeyLine) {
  // The old log holds a lower-case copy of the new ZARNO3.EXE path, a file of its own and an empty
  // line, and its key line differs from kKey.
  WriteOldLog(kKey + " 2", {"c:\\program files\\zarno3\\zarno3.exe", kDest + "OLD.TXT", ""});
  WriteHostFile(DestFile("OLD.TXT"), Bytes("old"));
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100), {"NEW.TXT", Bytes("new")}});
  choices.CreateStartMenuIcons = false;
  Finish();
  // The merge drops the empty line, keeps the old spelling of the path both logs share, sorts
  // regardless of case and puts the old key line last.
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {kKey, kDest + "NEW.TXT", kDest + "OLD.TXT",
                                               "c:\\program files\\zarno3\\zarno3.exe", kKey + " 2"}));
  EXPECT_TRUE(fs::exists(DestFile("OLD.TXT")));
}

// Lines that an old log planted in the destination may hold to make the
// wizard, running as administrator, delete or inherit what is not its own.
const Lines kPlantedLines = {"C:\\victim\\precious.dat", "C:\\Windows\\system32\\kernel32.dll",
                             "C:\\Program Files\\Zarno3\\..\\..\\victim\\precious.dat", "C:\\Menu\\Programs\\..\\..\\victim\\precious.dat",
                             "C:\\Menu\\Programs\\Zarno 3\\notes.txt", "Software\\Classes\\exefile",
                             kKey + "\\..\\..\\Run"};

// The planted lines point outside the destination, climb out of it with "..", name a file in the
// menu folder, or name registry keys other than the product's.
class PlantedLogTest : public InstallRunTest {
 protected:
  // Real files stand at three of the planted paths, so any deletion would show.
  PlantedLogTest() {
    for (const char* file : {"victim/precious.dat", "Windows/system32/kernel32.dll", "Menu/Programs/Zarno 3/notes.txt"}) {
      fs::create_directories((temp / "c" / file).parent_path());
      WriteHostFile(temp / "c" / file, Bytes("keep"));
    }
    WriteOldLog(kKey, kPlantedLines);
    AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 1000), {"README.TXT", Bytes("r")}, {"LAST.TXT", Bytes("l")}});
    choices.CreateStartMenuIcons = false;
  }
  void ExpectNothingOutsideTouched() {
    for (const char* file : {"victim/precious.dat", "Windows/system32/kernel32.dll", "Menu/Programs/Zarno 3/notes.txt"})
      EXPECT_TRUE(fs::exists(temp / "c" / file)) << file;
  }
};

TEST_F(PlantedLogTest, EraseDeletesNothingOutsideTheInstallation) {
  choices.ErasePrevious = true;
  Finish();
  ExpectNothingOutsideTouched();
}

// Only the run's own lines survive, and the planted key line, equal to kKey, goes to the end as an
// old key line does.
TEST_F(PlantedLogTest, UpdateCarriesNoRefusedLineIntoTheNewLog) {
  Finish();
  ExpectNothingOutsideTouched();
  EXPECT_EQ(LogLines(),
            Joined(kFrenchHeader, {kKey, kDest + "LAST.TXT", kDest + "README.TXT", kDest + "ZARNO3.EXE", kKey}));
}

TEST_F(PlantedLogTest, RollbackDeletesNothingOutsideTheInstallation) {
  // Sets closeMarker once README.TXT's copy status appears, as a quit confirmed during that entry.
  window.onPump = [](FakeWindow& w) {
    if (!w.statuses.empty() && w.statuses.back() == Copying("README.TXT")) w.closeMarker = true;
  };
  Finish();
  ExpectNothingOutsideTouched();
  // The rollback removed what the run had written.
  EXPECT_FALSE(fs::exists(DestFile("ZARNO3.EXE")));
}

TEST_F(InstallRunTest, EraseDeletesTheOldFilesButNotFoldersOrTheRegistryEntry) {
  const std::string oldKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OLD";
  WriteOldLog(oldKey, {kDest + "OLD.TXT", kDest + "SUB\\"});
  services.registry[oldKey]["DisplayName"] = "OLD";
  fs::create_directories(DestFile("SUB"));
  WriteHostFile(DestFile("OLD.TXT"), Bytes("old"));
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  choices.ErasePrevious = true;
  choices.CreateStartMenuIcons = false;
  choices.AddRemoveEntry = false;
  // Only OLD.TXT is erased; SUB and the OLD registry entry stay, and the new log carries none of
  // the old lines.
  Finish();
  EXPECT_FALSE(fs::exists(DestFile("OLD.TXT")));
  EXPECT_TRUE(fs::is_directory(DestFile("SUB")));
  EXPECT_EQ(services.registry[oldKey]["DisplayName"], "OLD");
  EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {"", kDest + "ZARNO3.EXE"}));
}

TEST_F(InstallRunTest, DamagedPreviousLogStopsBeforeTheRun) {
  fs::create_directories(Host(kDest));
  // Two bytes cannot be read as a log, so the run fails before installing anything and leaves the
  // damaged file in place.
  WriteHostFile(DestFile("unInstall.log"), {7, 0});
  choices.PreviousInstallFound = true;
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  EXPECT_THROW(Finish(), PreparationError);
  EXPECT_FALSE(fs::exists(DestFile("ZARNO3.EXE")));
  EXPECT_TRUE(fs::exists(DestFile("unInstall.log")));
  EXPECT_TRUE(choices.InstallStarted);
}

// Names the instance and says whether an old log and its file exist beforehand.
struct QuitCase {
  const char* what;
  bool update;
};

class QuitDuringExtractionTest : public InstallRunTest, public ::testing::WithParamInterface<QuitCase> {};

// The user confirms leaving while the third entry is being copied.
TEST_P(QuitDuringExtractionTest, RollsBackWhatWasRecorded) {
  if (GetParam().update) {
    // In the update case OLD.TXT is listed in the old log, and the rollback removes it too.
    WriteOldLog(kKey, {kDest + "OLD.TXT"});
    WriteHostFile(DestFile("OLD.TXT"), Bytes("old"));
  }
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 1000), {"UNINSTALL.EXE", Bytes("u")}, {"README.TXT", Bytes("r")},
                       {"ARIAL.TTF", Bytes("font")}, {"LAST.TXT", Bytes("last")}});
  window.onPump = [](FakeWindow& w) {
    if (!w.statuses.empty() && w.statuses.back() == Copying("README.TXT")) w.closeMarker = true;
  };
  Finish();
  // ZARNO3.EXE and README.TXT were rolled back; the two entries after them were never reached.
  for (const char* name : {"ZARNO3.EXE", "README.TXT", "OLD.TXT", "ARIAL.TTF", "LAST.TXT"})
    EXPECT_FALSE(fs::exists(DestFile(name))) << name;
  // UNINSTALL.EXE stays: it is copied but never recorded, as in the full run's log.
  EXPECT_TRUE(fs::exists(DestFile("UNINSTALL.EXE")));
  // An old log is replaced only by a new one written at the end.
  EXPECT_EQ(fs::exists(DestFile("unInstall.log")), GetParam().update);
  EXPECT_TRUE(services.shellLinks.empty());
  EXPECT_TRUE(services.registry.empty());
  EXPECT_TRUE(services.startedPrograms.empty());
  // Cancel is enabled again after the rollback.
  EXPECT_TRUE(window.buttons[WizardButton::Cancel]);
}

INSTANTIATE_TEST_SUITE_P(Installs, QuitDuringExtractionTest,
                         ::testing::Values(QuitCase{"fresh", false}, QuitCase{"update", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InstallRunTest, EntryNamesLeavingTheDestinationEndTheRunUntouched) {
  // Cases: a parent step, a rooted path, a drive-relative path, an absolute path and a climb
  // through a subfolder.
  for (const char* name : {"..\\EVIL.TXT", "\\EVIL.TXT", "C:EVIL.TXT", "C:\\EVIL.TXT", "A\\..\\..\\EVIL.TXT"}) {
    SCOPED_TRACE(name);
    choices = InstallChoices();
    window = FakeWindow();
    choices.SourceFolder = "C:\\CD\\";
    choices.DestFolder = "C:\\Program Files\\Zarno3";
    // The error must quote both the entry, as stored, and its package.
    AddPak("EVIL.PAK", {TextEntry("ZARNO3.EXE", 100), {name, Bytes("evil")}});
    try {
      Finish();
      ADD_FAILURE() << "the run went on";
    } catch (const SetupError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("\"" + std::string(name) + "\""), std::string::npos) << text;
      EXPECT_NE(text.find("\"EVIL.PAK\""), std::string::npos) << text;
    }
    // There must be no EVIL.TXT anywhere under the temporary root, across every case so far.
    for (const auto& item : fs::recursive_directory_iterator(temp.Path()))
      EXPECT_NE(item.path().filename(), "EVIL.TXT") << item.path();
  }
}

TEST_F(InstallRunTest, DamagedEntryEndsTheRunNamingIt) {
  const struct {
    const char* name;
    std::vector<uint8_t> stored;
    bool cutAfterOpening;  // the file ends inside the entry once the package is open (a CD taken out)
    const char* reason;
  } cases[] = {
      {"BAD.TXT", {1, 0, 0}, false, "its data is damaged"},                          // shorter than its length field
      {"BAD.TXT", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}, false, "its data is damaged"},  // more than its data can give
      {"BAD.TXT", {10, 0, 0, 0, 0x11, 0, 0}, false, "its data is damaged"},          // fewer bytes than announced
      {"BAD.GIF", {1, 2, 3}, true, "its stored bytes lie outside the file"},
      {"BAD.TXT", {1, 2, 3}, true, "its stored bytes lie outside the file"},
  };
  for (const auto& c : cases) {
    choices = InstallChoices();
    choices.SourceFolder = "C:\\CD\\";
    choices.DestFolder = "C:\\Program Files\\Zarno3";
    const fs::path pakFile = temp / "c" / "CD" / "BAD.PAK";
    {
      std::FILE* f = std::fopen(pakFile.string().c_str(), "w+b");
      FileStream out(f);
      PakWriter writer(out);
      writer.Add("ZARNO3.EXE", TextLikeBytes(100), 0);
      // AddStored puts the case's bytes into the package as they are.
      writer.AddStored(c.name, c.stored, 0);
      writer.Finish();
    }
    choices.Paks.push_back(std::make_unique<TPak>(services, "C:\\CD\\BAD.PAK"));
    // Truncates the file after the package is opened, keeping one byte of the damaged entry, so
    // the directory was read whole but the data is cut short.
    if (c.cutAfterOpening) fs::resize_file(pakFile, choices.Paks[0]->Entry(2).Offset + 1);
    try {
      Finish();
      ADD_FAILURE() << "a damaged entry was installed";
    } catch (const SetupError& e) {
      EXPECT_EQ(e.what(), "Cannot install the entry \"" + std::string(c.name) + "\" of package \"BAD.PAK\": " +
                              c.reason + ".");
    }
    // The damaged entry's path is in the log beside ZARNO3.EXE, so it is recorded before its data
    // is read; the key line is empty because the run stopped.
    EXPECT_EQ(LogLines(), Joined(kFrenchHeader, {"", kDest + c.name, kDest + "ZARNO3.EXE"}));
  }
}

TEST_F(InstallRunTest, TotalBelowTwoHundredBytesFillsTheBar) {
  AddPak("ZARNO.PAK", {{"ZARNO3.EXE", Bytes("tiny")}});
  choices.CreateStartMenuIcons = false;
  Finish();
  // For a four-byte total TotalSize is below 1, yet the bar still ends at kProgressSteps.
  EXPECT_LT(choices.TotalSize, 1);
  EXPECT_EQ(window.positions.back(), kProgressSteps);
}

TEST(ProgressPositionTest, CountsInSixtyFourBits) {
  const int64_t gib = int64_t(1) << 30;
  const struct {
    int64_t done, perStep;
    int32_t expected;
  } cases[] = {{0, 0, 0},        {50, 0, 200},   {0, 10, 0},           {55, 10, 5},
               {5000, 10, 200},  {3 * gib, 5 * gib / 200, 120},         {5 * gib, 5 * gib / 200, 200},
               {gib * 2 + 1, (gib * 4) / 200, 100}};
  // Gives done ÷ perStep, capped at 200: 55 ÷ 10 gives 5, and 5000 ÷ 10 = 500 gives 200; a perStep
  // of 0 gives 0 when nothing is done and 200 otherwise. Sizes of several GiB must not overflow: 3
  // GiB at 5 GiB ÷ 200 per step gives 120.
  for (const auto& c : cases) EXPECT_EQ(ProgressPosition(c.done, c.perStep), c.expected) << c.done << "/" << c.perStep;
}

TEST_F(InstallRunTest, PartnerEditionUsesItsFolderAndIcon) {
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100), {"VELMIRA.ICO", Bytes("icon")}});
  // Edition '4' uses the Orvane menu folder and velmira.ico for every link.
  choices.EditionLetter = '4';
  choices.CreateDesktopIcon = true;
  Finish();
  // A desktop icon makes four links, with the desktop one last, and the log records both the
  // folder line with + and the desktop link.
  ASSERT_EQ(services.shellLinks.size(), 4u);
  EXPECT_EQ(services.shellLinks[0].linkFile, "C:\\Menu\\Programs\\Orvane\\ZARNO 3.lnk");
  EXPECT_EQ(services.shellLinks[3].linkFile, "C:\\Desktop\\ZARNO 3.lnk");
  for (const ShellLink& link : services.shellLinks) EXPECT_EQ(link.iconFile, kDest + "velmira.ico");
  const Lines lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "C:\\Menu\\Programs\\Orvane+"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "C:\\Desktop\\ZARNO 3.lnk"), lines.end());
}

TEST_F(InstallRunTest, PlatformChoosesAllUsersOrPersonalFolders) {
  services.SetSpecialFolder(kCsidlCommonPrograms, "C:\\All\\Programs");
  services.SetSpecialFolder(kCsidlCommonDesktop, "C:\\All\\Desktop");
  fs::create_directories(temp / "c" / "All" / "Programs");
  fs::create_directories(temp / "c" / "All" / "Desktop");
  // Before Vista, the common Programs and Desktop folders replace the personal ones.
  services.platform.IsVista = false;  // NT before Vista installs for all users
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  choices.CreateDesktopIcon = true;
  Finish();
  ASSERT_EQ(services.shellLinks.size(), 4u);
  EXPECT_EQ(services.shellLinks[0].linkFile, "C:\\All\\Programs\\Zarno 3\\ZARNO 3.lnk");
  EXPECT_EQ(services.shellLinks[3].linkFile, "C:\\All\\Desktop\\ZARNO 3.lnk");
}

// Elevation exists from Vista on, and there only an administrator runs Setup.
struct RightsCase {
  PlatformFlags platform;
  bool asShellUser;
};

class IndexingRightsTest : public RunFixture, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(IndexingRightsTest, ShellUsersRightsWhereSetupIsElevated) {
  services.platform = GetParam().platform;
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  Finish();
  ASSERT_EQ(services.startedPrograms.size(), 1u);
  EXPECT_EQ(services.startedPrograms[0].asShellUser, GetParam().asShellUser);
  EXPECT_EQ(services.startedPrograms[0].program, kDest + "zarno3.exe");
  EXPECT_EQ(services.startedPrograms[0].parameters, "/I");
}

// Only the first set of flags, all three true, starts the indexing with the shell user's rights.
INSTANTIATE_TEST_SUITE_P(Platforms, IndexingRightsTest,
                         ::testing::Values(RightsCase{{true, true, true}, true}, RightsCase{{true, false, true}, false},
                                           RightsCase{{false, false, true}, false},
                                           RightsCase{{true, true, false}, false}));

TEST_F(InstallRunTest, UnknownStartMenuFolderGoesToTheRootOfThePackagesDrive) {
  // An empty Programs folder sends the menu to the root of the packages' drive, C:, and the log
  // keeps the drive-relative paths.
  services.SetSpecialFolder(kCsidlPrograms, "");
  AddPak("ZARNO.PAK", {TextEntry("ZARNO3.EXE", 100)});
  Finish();
  EXPECT_TRUE(fs::exists(temp / "c" / "Zarno 3" / "ZARNO 3.lnk"));
  // The lines stay as the shell gave them: relative to the drive.
  const Lines lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\\Zarno 3+"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\\Zarno 3\\ZARNO 3.lnk"), lines.end());
}

}  // namespace
}  // namespace zarno::test
