// The system update saved by the real services into a temporary folder where
// someone made every folder an earlier Setup would have used: the file is
// saved anyway, nobody can change or remove it while it is held, and the
// program can still be started from it.
#include "Win32/Win32Services.h"

#include <gtest/gtest.h>

#include "Setup/SystemUpdate.h"
#include "Win32Fixtures.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"
#include "Win32/Processes.h"

namespace zarno::test {
namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  win32::Win32Services services;
  auto file = services.OpenRead(path);
  std::vector<uint8_t> bytes(size_t(file->Size()));
  file->ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(SystemUpdate, SavedIntoAFolderNobodyMadeAndHeldUntilStarted) {
  TempFolder temp;
  const std::string folder = temp.Path().string() + "\\";
  for (int n = 1; n <= 1000; ++n)
    ASSERT_TRUE(CreateDirectoryA((folder + "ZarnoUpdate" + std::to_string(n)).c_str(), nullptr));
  // A program that leaves a mark where it is told, as the updater.
  const std::vector<uint8_t> program = FileBytes(TestProgramFolder() + "write_file_helper.exe");
  WritePak(temp.Path() / "setup.pak", {{kSystemUpdateEntry, program}});
  win32::Win32Services services;
  auto mainPak = std::make_unique<TPak>(services, folder + "setup.pak");
  ASSERT_EQ(mainPak->Count, 1);

  SavedSystemUpdate update = SaveSystemUpdate(services, *mainPak, 1, folder);
  const std::string saved = update.path;
  EXPECT_EQ(saved.rfind(folder + "ZarnoUpdate", 0), 0u) << saved;
  EXPECT_FALSE(Exists(folder + "ZarnoUpdate1\\" + kSystemUpdateEntry));

  // While the message box waits for the user, another program tries to swap the file.
  HANDLE writer = CreateFileA(saved.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "the held file could be opened for writing";
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_FALSE(DeleteFileA(saved.c_str())) << "the held file could be deleted";
  EXPECT_FALSE(MoveFileA(saved.c_str(), (saved + ".old").c_str())) << "the held file could be renamed";

  EXPECT_TRUE(win32::RunAndWait(saved, "started.txt", temp.Path().string(), SW_HIDE))
      << "a held file cannot be started";
  EXPECT_TRUE(Exists(folder + "started.txt"));
  update.held.reset();
  EXPECT_EQ(FileBytes(saved), program);

  EXPECT_NE(SaveSystemUpdate(services, *mainPak, 1, folder).path, saved) << "the folder name can be foretold";
  mainPak.reset();
  RemoveFolderTree(temp.Path().string());
}

}  // namespace zarno::test
