// unInstall.exe as users and administrators start it, under Wine: each case
// makes an installation of its own under C:\ with a copy of the program.
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include <functional>

#include "InstallMain/UninstallLog.h"
#include "Win32Fixtures.h"
#include "Win32/GuardedFolders.h"
#include "Win32/Registry.h"

namespace zarno::test {
namespace {

constexpr DWORD kExitTimeoutMs = 60000;
constexpr char kCaption[] = "Désinstaller ZARNO 3";
constexpr char kSuccess[] = "ZARNO 3 a été désinstallé avec succès";
constexpr char kQuestion[] = "Souhaitez-vous tout de même continuer?";

// Polls every 50 ms, so the default 20000 ms allows 400 polls; the check after the loop still
// counts a condition that came true during the last sleep.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

// Holds for files and folders alike; any failure to read the attributes counts as absent.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteText(const std::string& path, const std::string& text) {
  // CREATE_ALWAYS empties a file that is already there, so a case can overwrite what Install
  // wrote.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Inside a void helper, ASSERT_NE ends only this helper; the calling test goes on to its next
  // step.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(file);
}

// A started program, ended when it leaves scope.
class Started {
 public:
  Started(const std::string& program, const std::string& arguments) {
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // When the start fails, started_ stays false: Wait then returns STILL_ACTIVE and the
    // destructor touches no handle.
    started_ = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info_);
  }
  ~Started() {
    if (!started_) return;
    // Only a process still running is ended, with code 99, so no uninstaller outlives its case
    // holding files or boxes the next case would meet.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  // The exit code; STILL_ACTIVE when it did not end in time.
  DWORD Wait() {
    // A failed start and a timeout both give STILL_ACTIVE, so an expected code such as 0 fails
    // instead of the test hanging.
    if (!started_ || WaitForSingleObject(info_.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

  // The message box the program shows, waited for.
  HWND WaitForBox() {
    HWND box = nullptr;
    // The lambda stores each try in box, so after 20 s without a box the result is nullptr.
    WaitUntil([&] { return (box = VisibleBox()) != nullptr; });
    return box;
  }

 private:
  // Carries the process id into MatchBox and the first matching window back out, through the
  // LPARAM of EnumWindows.
  struct Search {
    DWORD process;
    HWND found;
  };

  static BOOL CALLBACK MatchBox(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // "#32770" is the standard dialog class that message boxes use. Returning TRUE keeps the
    // enumeration going; FALSE stops it at the first visible box of this process.
    if (process != search->process || !IsWindowVisible(window) || std::string(className) != "#32770") return TRUE;
    search->found = window;
    return FALSE;
  }

  HWND VisibleBox() const {
    Search search{info_.dwProcessId, nullptr};
    EnumWindows(MatchBox, LPARAM(&search));
    return search.found;
  }

  PROCESS_INFORMATION info_ = {};
  bool started_ = false;
};

std::string WindowText(HWND window) {
  // Text beyond 4095 characters is cut, which bounds what BoxText can find.
  char text[4096] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The box's caption and the texts of its labels.
std::string BoxText(HWND box) {
  std::string text = WindowText(box);
  // Walks the box's direct children (its labels and buttons) and puts each on its own line after
  // the caption.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    text += "\n" + WindowText(child);
  return text;
}

void Press(HWND box, int button) {
  ASSERT_NE(box, nullptr);
  // Posted rather than sent, so the test thread does not block while the program handles the
  // click.
  PostMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0);
  // Waiting until the box is destroyed keeps the next WaitForBox from finding this same box again.
  WaitUntil([&] { return !IsWindow(box); });
}

class UninstallProgram : public ::testing::Test {
 protected:
  UninstallProgram() {
    CreateDirectoryA(dest.c_str(), nullptr);
    // The results go unchecked; a failed copy shows up later, when the program does not start.
    CopyFileA((TestProgramFolder() + "unInstall.exe").c_str(), program.c_str(), FALSE);
  }
  // Runs whatever the case's outcome, so every case leaves no folder, menu entry or key behind.
  ~UninstallProgram() override {
    RemoveFolderTree(dest);
    RemoveFolderTree(menu);
    win32::DeleteKeyTree(HKEY_LOCAL_MACHINE, keyPath);
  }

  // What the wizard would leave: files, a Start-menu folder with a shortcut,
  // the Add/Remove Programs key and the log.
  void Install(std::vector<std::string> extraLines = {}) {
    // Each file holds its own name as its text.
    for (const char* name : {"ZARNO3.EXE", "RIZIVIDA.INI"}) WriteText(dest + name, name);
    ASSERT_TRUE(CreateDirectoryA(menu.c_str(), nullptr)) << menu;
    WriteText(menu + "\\ZARNO 3.lnk", "link");
    ASSERT_EQ(win32::AddUninstallEntry(keyName, program, dest), keyPath);
    // The extra lines follow the installation's own, so a case can plant lines beside a complete
    // log.
    std::vector<std::string> lines = {dest + "RIZIVIDA.INI", dest + "ZARNO3.EXE", menu + "\\",
                                      menu + "\\ZARNO 3.lnk", menu + "+"};
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    // The header order is caption, success text, question, then the key path the program removes.
    WriteUninstallLog(services, dest + "unInstall.log", {kCaption, kSuccess, kQuestion, keyPath}, lines);
  }

  void ExpectInstallationGone() {
    // menu is checked as a whole, so any file left inside it fails the case.
    for (const std::string& path : {dest + "ZARNO3.EXE", dest + "RIZIVIDA.INI", dest + "unInstall.log", menu})
      EXPECT_FALSE(Exists(path)) << path;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, keyPath));
  }

  win32::Win32Services services;
  const std::string dest = "C:\\" + UniqueName("Zarno Uninstall ") + "\\";
  const std::string program = dest + "unInstall.exe";
  // menu has no trailing backslash, unlike dest, hence the separator added wherever it is joined.
  const std::string menu = services.SpecialFolder(kCsidlPrograms) + "\\" + UniqueName("Zarno Menu ");
  const std::string keyName = UniqueName("Zarno Test ");
  const std::string keyPath = std::string(win32::kUninstallKey) + "\\" + keyName;
};

TEST_F(UninstallProgram, SilentRemovesEverythingThenItselfAndTheFolder) {
  Install();
  EXPECT_EQ(Started(program, "/S").Wait(), 0u);
  ExpectInstallationGone();
  // The folder can only go once the program has ended, so it is polled after the exit code is
  // read.
  EXPECT_TRUE(WaitUntil([&] { return !Exists(dest); })) << "the destination folder stays";
}

// Add/Remove Programs starts the copy kept in the administrators' folder; it
// removes the installation with its own uninstaller, then itself.
TEST_F(UninstallProgram, TheGuardedCopyRemovesTheInstallationAndThenItself) {
  Install();
  const std::string guarded = "C:\\" + UniqueName("Zarno Guarded ") + "\\";
  ASSERT_EQ(win32::CreateGuardedFolder(guarded), 0u);
  ASSERT_TRUE(CopyFileA(program.c_str(), (guarded + "unInstall.exe").c_str(), TRUE));
  ASSERT_TRUE(CopyFileA((dest + "unInstall.log").c_str(), (guarded + "unInstall.log").c_str(), TRUE));
  std::string folder = dest;
  // Drops the trailing backslash, so /FOLDER gets, for example, C:\Zarno Uninstall x rather than
  // C:\Zarno Uninstall x\.
  folder.pop_back();
  EXPECT_EQ(Started(guarded + "unInstall.exe", "/S /FOLDER \"" + folder + "\"").Wait(), 0u);
  ExpectInstallationGone();
  EXPECT_FALSE(Exists(dest));
  EXPECT_TRUE(WaitUntil([&] { return !Exists(guarded); })) << "the guarded folder stays";
  // Cleans up in case the guarded folder stays, since the fixture does not know it.
  RemoveFolderTree(guarded);
}

// Explorer and Add/Remove Programs show the program's own icon and version.
TEST_F(UninstallProgram, CarriesItsIconAndVersion) {
  // LOAD_LIBRARY_AS_DATAFILE maps the resources without running any of the program's code.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  for (int size : {32, 16}) {
    HICON icon = HICON(LoadImageA(module, "MAINICON", IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr) << size;
    if (icon) DestroyIcon(icon);
  }
  FreeLibrary(module);
  EXPECT_EQ(services.FileVersion(program), "3.0.0.0");
  // A file that is not there yields an empty version, not an error.
  EXPECT_EQ(services.FileVersion(dest + "no such program.exe"), "");
}

TEST_F(UninstallProgram, TheUsersOwnFileKeepsTheFolder) {
  Install();
  WriteText(dest + "MES NOTES.TXT", "mine");
  EXPECT_EQ(Started(program, "/S").Wait(), 0u);
  ExpectInstallationGone();
  // The user's file keeps the folder, yet the program's own file still goes once it has ended.
  EXPECT_TRUE(WaitUntil([&] { return !Exists(program); })) << "the program stays";
  EXPECT_TRUE(Exists(dest + "MES NOTES.TXT"));
}

TEST_F(UninstallProgram, LinesOutsideTheInstallationRemoveNothing) {
  const std::string victim = "C:\\" + UniqueName("victim ") + ".dat";
  const std::string victimKey = "Software\\Zarno Tests\\" + UniqueName("victim ");
  WriteText(victim, "precious");
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, victimKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_TRUE(Exists("C:\\windows\\win.ini"));
  Install({"C:\\windows\\win.ini", dest + "..\\" + victim.substr(3), victimKey, keyPath + "\\..\\..\\Run"});

  // Skipped lines give exit code 3. A refusal gives 1, and a missing or damaged log gives 2.
  EXPECT_EQ(Started(program, "/S").Wait(), 3u);
  ExpectInstallationGone();
  EXPECT_TRUE(Exists("C:\\windows\\win.ini"));
  EXPECT_TRUE(Exists(victim));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, victimKey));
  DeleteFileA(victim.c_str());
  win32::DeleteKeyTree(HKEY_LOCAL_MACHINE, victimKey);
}

TEST_F(UninstallProgram, MissingOrDamagedLogIsAnErrorThatRemovesNothing) {
  WriteText(dest + "ZARNO3.EXE", "program");
  // First without any log, then with a log that is only plain text; both leave ZARNO3.EXE.
  EXPECT_EQ(Started(program, "/S").Wait(), 2u);
  WriteText(dest + "unInstall.log", "not a log");
  EXPECT_EQ(Started(program, "/S").Wait(), 2u);
  EXPECT_TRUE(Exists(dest + "ZARNO3.EXE"));
  EXPECT_TRUE(Exists(program));
}

TEST_F(UninstallProgram, NoRemovesNothing) {
  Install();
  Started uninstall(program, "");
  const HWND box = uninstall.WaitForBox();
  ASSERT_NE(box, nullptr) << "no question";
  EXPECT_EQ(WindowText(box), kCaption);
  // The question is the caption followed by " ?".
  EXPECT_NE(BoxText(box).find(std::string(kCaption) + " ?"), std::string::npos) << BoxText(box);
  Press(box, IDNO);
  EXPECT_EQ(uninstall.Wait(), 1u);
  for (const std::string& path : {dest + "ZARNO3.EXE", dest + "unInstall.log", menu + "\\ZARNO 3.lnk"})
    EXPECT_TRUE(Exists(path)) << path;
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, keyPath));
}

TEST_F(UninstallProgram, YesRemovesAndSaysSo) {
  Install();
  Started uninstall(program, "");
  Press(uninstall.WaitForBox(), IDYES);
  // Press waited for the question to close, so this box is the next one, the closing message.
  const HWND closing = uninstall.WaitForBox();
  ASSERT_NE(closing, nullptr) << "no closing message";
  EXPECT_NE(BoxText(closing).find(kSuccess), std::string::npos) << BoxText(closing);
  Press(closing, IDOK);
  EXPECT_EQ(uninstall.Wait(), 0u);
  ExpectInstallationGone();
}

// The main program still running: its file cannot go, and the log's question
// asks whether to go on. No leaves the folders and the key.
TEST_F(UninstallProgram, ARunningProgramLeadsToTheLogsQuestion) {
  Install();
  // A program that keeps running until told: a second uninstaller waiting at its question.
  CopyFileA(program.c_str(), (dest + "ZARNO3.EXE").c_str(), FALSE);
  // The copy, started without arguments, waits at its own question and so keeps ZARNO3.EXE in use.
  Started running(dest + "ZARNO3.EXE", "");
  const HWND runningBox = running.WaitForBox();
  ASSERT_NE(runningBox, nullptr);

  Started uninstall(program, "");
  Press(uninstall.WaitForBox(), IDYES);
  const HWND stuck = uninstall.WaitForBox();
  ASSERT_NE(stuck, nullptr) << "no question about the file in use";
  EXPECT_NE(BoxText(stuck).find(dest + "ZARNO3.EXE"), std::string::npos) << BoxText(stuck);
  EXPECT_NE(BoxText(stuck).find(kQuestion), std::string::npos) << BoxText(stuck);
  Press(stuck, IDNO);
  const HWND closing = uninstall.WaitForBox();
  ASSERT_NE(closing, nullptr) << "no closing message";
  // The closing box must not carry the success text after the removal stopped halfway.
  EXPECT_EQ(BoxText(closing).find(kSuccess), std::string::npos) << "a half-done removal reported as success";
  Press(closing, IDOK);
  EXPECT_EQ(uninstall.Wait(), 3u);
  EXPECT_TRUE(Exists(dest + "ZARNO3.EXE"));
  EXPECT_TRUE(Exists(dest + "unInstall.log"));
  EXPECT_TRUE(Exists(menu));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, keyPath));
  // No lets the running copy end on its own without removing anything; the destructor would
  // otherwise terminate it.
  Press(runningBox, IDNO);
}

}  // namespace
}  // namespace zarno::test
