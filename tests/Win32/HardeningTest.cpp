// Setup.exe restricts its DLL search before anything else, so that a DLL
// planted beside it is never loaded, neither by name nor as the import of a
// system DLL; shortcuts must still be created afterwards, whichever way the
// restriction took.
#include <gtest/gtest.h>

#include "Win32Fixtures.h"
#include "support/TempFolder.h"

namespace zarno::test {

namespace {

// Runs the program to its end; its exit code, or -1 when it did not start.
int RunToEnd(const std::string& program, const std::string& arguments) {
  std::string commandLine = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return int(code);
}

const char* HelperOutcome(int exitCode) {
  switch (exitCode) {
    case 0: return "every DLL came from the system folder";
    case 1: return "no shortcut was made";
    case 3: return "the planted uxtheme.dll was loaded by name";
    case 4: return "a planted DLL came in as the import of a system DLL";
  }
  return "the helper failed";
}

}  // namespace

TEST(DllSearchHardening, PlantedDllIgnoredAndShortcutsStillCreated) {
  // The program in a downloads folder, with a stranger's DLLs beside it.
  TempFolder downloads;
  const std::string folder = downloads.Path().string() + "\\";
  ASSERT_TRUE(CopyFileA((TestProgramFolder() + "hardened_link_helper.exe").c_str(),
                        (folder + "helper.exe").c_str(), FALSE));
  // One the shell loads by name, one a system DLL imports (rsaenh.dll, loaded early by full path).
  for (const char* dll : {"uxtheme.dll", "crypt32.dll"})
    ASSERT_TRUE(CopyFileA((TestProgramFolder() + "planted\\" + dll).c_str(), (folder + dll).c_str(), FALSE)) << dll;
  const std::string target = TestProgramFolder() + "write_file_helper.exe";

  const struct {
    const char* way;
    int exitCode;
  } cases[] = {{"system-folder-only", 0}, {"preloaded", 0}, {"none", 3}};
  for (const auto& c : cases) {
    const std::string link = folder + c.way + ".lnk";
    const int exitCode = RunToEnd(folder + "helper.exe", std::string(c.way) + " \"" + link + "\" \"" + target + "\"");
    EXPECT_EQ(exitCode, c.exitCode) << c.way << ": " << HelperOutcome(exitCode);
    EXPECT_NE(GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES) << c.way;
  }
  RemoveFolderTree(downloads.Path().string());
}

}  // namespace zarno::test
