// The installation engine over the real services: a small package set is
// installed into a folder of the Wine prefix, with real shortcuts, registry
// entry, font and indexing run.
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "InstallMain/Installation.h"
#include "InstallMain/Selection.h"
#include "InstallMain/UninstallLog.h"
#include "Win32Fixtures.h"
#include "support/PakFixture.h"
#include "support/PathCases.h"
#include "support/TempFolder.h"
#include "Win32/Fonts.h"
#include "Win32/Registry.h"
#include "Win32/SystemErrors.h"
#include "Win32/ShellFolders.h"

namespace zarno::test {

namespace {

namespace fs = std::filesystem;

const std::string kEntryKey = std::string(win32::kUninstallKey) + "\\ZARNO 3";

// The last page of the wizard, reduced to what the run needs.
class QuietWindow : public InstallWindow {
 public:
  void HideReadyTexts() override {}
  void SetButtonVisible(WizardButton, bool) override {}
  void SetFinishCaption(const std::string&) override {}
  void SetProgressVisible(bool) override {}
  void SetProgress(int32_t, int32_t) override {}
  void SetStatus(const std::string&) override {}
  std::string OptionCaption(InstallOption) override { return "option"; }
  void ProcessMessages() override {}
  bool CloseMarkerSet() override { return closeMarker; }
  void SetCloseMarker() override { closeMarker = true; }
  void Close() override {}
  bool closeMarker = false;
};

std::string Text(const fs::path& path) {
  const std::vector<uint8_t> bytes = ReadHostFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

class Win32InstallRun : public ::testing::Test {
 protected:
  Win32InstallRun() {
    fs::create_directories(temp / "CD");
    choices.SourceFolder = temp.Path().string() + "\\CD\\";
    choices.DestFolder = temp.Path().string() + "\\Zarno3";
    choices.LanguageCode = "FR";
  }

  ~Win32InstallRun() override {
    // Open packages and the current folder keep the folders from being deleted.
    // Wine's shell link object also holds the folder that was current when a
    // link was saved: the empty packages' folder stays in the prefix's
    // temporary folder.
    choices.Paks.clear();
    services.SetCurrentFolder(savedCurrent);
    RemoveFolderTree(temp.Path().string());
    win32::DeleteKeyTree(HKEY_LOCAL_MACHINE, kEntryKey);
    RemoveFolderTree(win32::GetProgramFilesDir() + "ZARNO 3 unInstall");
    std::error_code ec;
    fs::remove_all(startMenu, ec);
  }

  // The program group as the only package, every entry installed.
  void AddProgramPackage(const std::vector<TestEntry>& entries) {
    const std::string path = choices.SourceFolder + "ZARNO.PAK";
    WritePak(path, entries);
    choices.Paks.push_back(std::make_unique<TPak>(services, path));
    choices.GroupLines = MakeGroupLines(choices.Paks);
  }

  TempFolder temp;
  win32::Win32Services services;
  const std::string savedCurrent = services.CurrentFolder();
  Localisation lang;
  QuietWindow window;
  InstallChoices choices;
  TestFont font;
  const std::string startMenu = win32::GetSpecialFolder(kCsidlPrograms) + "\\Zarno 3";
};

TEST_F(Win32InstallRun, FilesRegistryShortcutsFontLogAndIndexing) {
  // The installed main program is our helper: started with "/I", it leaves "indexed.txt".
  const std::vector<uint8_t> program = ReadHostFile(TestProgramFolder() + "write_file_helper.exe");
  const std::vector<uint8_t> fontBytes = ReadHostFile(font.sourceFolder + font.fileName);
  ASSERT_FALSE(program.empty());
  ASSERT_FALSE(fontBytes.empty());
  AddProgramPackage({{"ZARNO3.EXE", program},
                     {"UNINSTALL.EXE", Bytes("uninstaller")},
                     {"RIZIVIDA.INI", Bytes("[Prefs]\r\nLangue=DE\r\n")},
                     {font.fileName, fontBytes},
                     {"DOC\\IMAGES\\PLAN.GIF", Bytes("GIF89a")}});
  choices.SetupIni = std::make_unique<IniFile>("[Fonts]\r\n" + font.fileName + "=" + font.fontName + "\r\n");

  Installation(services, window, lang, choices).BtnFinishClick();

  const std::string dest = choices.DestFolder;
  ASSERT_EQ(dest, temp.Path().string() + "\\Zarno3\\");
  EXPECT_EQ(ReadHostFile(dest + "ZARNO3.EXE"), program);
  EXPECT_EQ(Text(dest + "UNINSTALL.EXE"), "uninstaller");
  const IniFile prefs(Text(dest + "RIZIVIDA.INI"));
  EXPECT_EQ(prefs.ReadString("Prefs", "Langue"), "FR");
  EXPECT_EQ(prefs.ReadString("Prefs", "CD"), choices.SourceFolder);
  EXPECT_EQ(Text(dest + "indexed.txt"), "done") << "the indexing run ended before the run did";
  EXPECT_EQ(Text(dest + "DOC\\IMAGES\\PLAN.GIF"), "GIF89a");

  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kEntryKey, "DisplayName"), "ZARNO 3");
  // The Add/Remove Programs entry starts the guarded copy under Program Files.
  const std::string guarded = win32::GetProgramFilesDir() + "ZARNO 3 unInstall\\";
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kEntryKey, "UninstallString"),
            "\"" + guarded + "unInstall.exe\" /FOLDER \"" + dest.substr(0, dest.size() - 1) + "\"");
  EXPECT_EQ(Text(guarded + "unInstall.exe"), "uninstaller");
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kEntryKey, "InstallPath"), dest);

  // Wine is Vista or later: the current user's Start menu.
  const SavedLink main = ReadLink(startMenu + "\\ZARNO 3.lnk");
  EXPECT_EQ(main.target, dest + "Zarno3.exe");
  EXPECT_EQ(main.workingFolder, dest);
  EXPECT_EQ(main.description, "ZARNO 3");
  EXPECT_EQ(ReadLink(startMenu + "\\Désinstaller ZARNO 3.lnk").target, dest + "unInstall.exe");
  EXPECT_EQ(ReadLink(startMenu + "\\Internet.lnk").description, "Update / Mise à jour");

  EXPECT_EQ(ReadHostFile(font.target), fontBytes);
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, win32::kFontsKeyNT, font.fontName), font.fileName);

  const std::vector<std::string> log = ReadUninstallLog(services, dest);
  for (const std::string& line : {dest + "ZARNO3.EXE", dest + "RIZIVIDA.INI", dest + "DOC\\", dest + "DOC\\IMAGES\\",
                                  dest + "DOC\\IMAGES\\PLAN.GIF", startMenu + "\\ZARNO 3.lnk",
                                  startMenu + "\\", startMenu + "+"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

// A CD whose program package holds a name the guard refuses: the run stops on
// that entry with a message naming it, and nothing exists where Windows would
// have put the file.
TEST_F(Win32InstallRun, HostileNamesStopTheRunWithNothingWrittenOutsideTheDestination) {
  for (const EntryNameCase& c : kEntryNameCases) {
    if (c.safe) continue;
    SCOPED_TRACE(c.name);
    choices.Paks.clear();
    choices.Installed.Clear();
    choices.InstallStarted = false;
    choices.DestFolder = temp.Path().string() + "\\Zarno3";
    choices.CreateStartMenuIcons = choices.AddRemoveEntry = false;
    AddProgramPackage({{"ZARNO3.EXE", Bytes("program")}, {c.name, Bytes("hostile")}});
    try {
      Installation(services, window, lang, choices).BtnFinishClick();
      ADD_FAILURE() << "the run went on";
    } catch (const SetupError& e) {
      EXPECT_NE(std::string(e.what()).find("\"ZARNO.PAK\""), std::string::npos) << e.what();
    }
    const std::string dest = temp.Path().string() + "\\Zarno3\\";
    char full[1024];
    const DWORD n = GetFullPathNameA((dest + c.name).c_str(), sizeof full, full, nullptr);
    const std::string target(full, n < sizeof full ? n : 0);
    // A device is never a file, and the destination's own folders existed before.
    if (target.rfind("\\\\.\\", 0) != 0 && dest.rfind(target, 0) != 0) {
      EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES) << target;
    }
    // The failed run's log names the one file it wrote.
    std::vector<std::string> written;
    for (const auto& item : fs::recursive_directory_iterator(dest)) written.push_back(item.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"ZARNO3.EXE", "unInstall.log"}));
    const std::vector<std::string> log = ReadUninstallLog(services, dest);
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()), std::vector<std::string>{dest + "ZARNO3.EXE"});
    DeleteFileA((dest + "ZARNO3.EXE").c_str());
    DeleteFileA((dest + "unInstall.log").c_str());
  }
}

// Another program holds a destination file open without sharing: the run
// ends naming the file and its package, and the log names what it wrote.
TEST_F(Win32InstallRun, LockedFileEndsTheRunAndTheLogIsStillWritten) {
  AddProgramPackage({{"ZARNO3.EXE", Bytes("MZ")}, {"README.TXT", Bytes("new")}, {"LAST.TXT", Bytes("last")}});
  choices.CreateStartMenuIcons = false;
  choices.AddRemoveEntry = false;
  const std::string dest = choices.DestFolder + "\\";
  fs::create_directories(dest);
  WriteHostFile(dest + "README.TXT", Bytes("old"));
  const HANDLE lock = CreateFileA((dest + "README.TXT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  std::string error;
  try {
    Installation(services, window, lang, choices).BtnFinishClick();
  } catch (const SetupError& e) {
    error = e.what();
  }
  CloseHandle(lock);

  EXPECT_EQ(error, "Cannot create file \"" + dest + "README.TXT\". " + win32::SystemMessage(ERROR_SHARING_VIOLATION) +
                       "\r\nThe entry \"README.TXT\" of package \"ZARNO.PAK\".");
  EXPECT_EQ(Text(dest + "README.TXT"), "old");
  EXPECT_FALSE(fs::exists(dest + "LAST.TXT"));
  const std::vector<std::string> log = ReadUninstallLog(services, dest);
  EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end()), (std::vector<std::string>{"", dest + "ZARNO3.EXE"}));
}

}  // namespace zarno::test
