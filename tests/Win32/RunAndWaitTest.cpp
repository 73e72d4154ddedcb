/*
 * Tests RunAndWait, RunAndWaitAsShellUser and ShellOpen with write_file_helper.exe from the test
 * program's folder. The helper sleeps before writing its file, so finding the file afterwards
 * shows the call waited for the program to end. Messages posted to this thread before a call show
 * what the wait does with the queue: a WM_APP must have been taken, a WM_QUIT must still be there.
 */
#include <gtest/gtest.h>

#include "Win32Fixtures.h"
#include "support/TempFolder.h"
#include "Win32/Processes.h"

namespace zarno::win32 {

namespace {
// Only the attributes are asked for, so the file is never opened.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
}  // namespace

TEST(RunAndWait, ReturnsAfterTheProgramEnded) {
  test::TempFolder temp;
  const std::string written = temp.Path().string() + "\\written by helper.txt";
  // Waiting means that messages for this thread are taken meanwhile.
  PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);

  // The file name holds spaces, so it is quoted to reach the helper as its single argument.
  EXPECT_TRUE(RunAndWait(test::TestProgramFolder() + "write_file_helper.exe", "\"" + written + "\"",
                         temp.Path().string(), SW_SHOWNORMAL));
  EXPECT_TRUE(Exists(written)) << "the helper writes its file just before it ends";
  MSG message;
  // Finding no WM_APP means the wait took the message posted before the call.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
  test::RemoveFolderTree(temp.Path().string());
}

TEST(RunAndWait, RelativeParametersResolveInTheWorkingFolder) {
  test::TempFolder temp;
  // The helper opens "relative.txt" against its current folder, so the file turning up in temp
  // proves the working folder was passed on.
  EXPECT_TRUE(RunAndWait(test::TestProgramFolder() + "write_file_helper.exe", "relative.txt", temp.Path().string(),
                         SW_SHOWNORMAL));
  EXPECT_TRUE(Exists(temp.Path().string() + "\\relative.txt"));
  test::RemoveFolderTree(temp.Path().string());
}

TEST(RunAndWait, ProgramThatCannotStartIsFalseWithoutABox) {
  EXPECT_FALSE(RunAndWait(test::TestProgramFolder() + "no such program.exe", "", "", SW_SHOWNORMAL));
}

TEST(RunAndWait, QuitRequestSurvivesTheWait) {
  test::TempFolder temp;
  // Sets the thread's quit request with exit code 3, which must come back intact after the wait.
  PostQuitMessage(3);
  EXPECT_TRUE(RunAndWait(test::TestProgramFolder() + "write_file_helper.exe", "x.txt", temp.Path().string(),
                         SW_SHOWNORMAL));
  MSG message;
  // The first message after the wait must be that WM_QUIT with its code 3.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, UINT(WM_QUIT));
  EXPECT_EQ(message.wParam, 3u);
  test::RemoveFolderTree(temp.Path().string());
}

// Where no shell window exists (no desktop, or a shell that made none), the
// program is started as before.
TEST(RunAndWaitAsShellUser, WithoutAShellWindowStartsDirectly) {
  if (GetShellWindow()) GTEST_SKIP() << "this desktop has a shell window";
  test::TempFolder temp;
  EXPECT_EQ(RunAndWaitAsShellUser(test::TestProgramFolder() + "write_file_helper.exe", "/I", temp.Path().string(),
                                  SW_SHOWNORMAL),
            ProcessStart::Directly);
  // "/I" makes the helper write indexed.txt into its working folder.
  EXPECT_TRUE(Exists(temp.Path().string() + "\\indexed.txt"));
  test::RemoveFolderTree(temp.Path().string());
}

TEST(ShellOpen, MissingDocumentIsFalseWithoutABox) {
  // SetupXX.txt does not exist in the test folder, so ShellOpen must report false.
  EXPECT_FALSE(ShellOpen(nullptr, test::TestProgramFolder() + "SetupXX.txt", SW_SHOWMAXIMIZED));
}

}  // namespace zarno::win32
