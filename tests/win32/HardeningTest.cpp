// Setup.exe restricts its DLL search before anything else; shortcuts must
// still be created afterwards, whichever way the restriction took.
#include <gtest/gtest.h>

#include "Win32Fixtures.h"
#include "support/TempFolder.h"

namespace zarno::test {

namespace {

// Runs the helper to its end; its exit code, or -1 when it did not start.
int RunHelper(const std::string& arguments) {
  std::string commandLine = "\"" + TestProgramFolder() + "hardened_link_helper.exe\" " + arguments;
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

}  // namespace

TEST(DllSearchHardening, ShortcutsStillCreatedEitherWay) {
  TempFolder temp;
  const std::string target = TestProgramFolder() + "write_file_helper.exe";
  for (const char* way : {"system-folder-only", "preloaded"}) {
    const std::string link = temp.Path().string() + "\\" + way + ".lnk";
    EXPECT_EQ(RunHelper(std::string(way) + " \"" + link + "\" \"" + target + "\""), 0) << way;
    EXPECT_NE(GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES) << way;
  }
}

}  // namespace zarno::test
