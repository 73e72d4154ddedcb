// The folder of the uninstaller that Add/Remove Programs starts: only
// administrators and the system may change what it holds.
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include "Win32/GuardedFolders.h"
#include "support/TempFolder.h"

namespace zarno::win32 {
namespace {

constexpr ACCESS_MASK kChanges =
    FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

struct Grant {
  WELL_KNOWN_SID_TYPE who;
  bool mayWrite;
};

// Who the folder's own access list lets in, and whether it inherits from its parent.
std::vector<Grant> Grants(const std::string& folder, bool& inherits) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::vector<Grant> grants;
  if (GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return grants;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  inherits = !(control & SE_DACL_PROTECTED);
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    PSID sid = &ace->SidStart;
    for (WELL_KNOWN_SID_TYPE type : {WinLocalSystemSid, WinBuiltinAdministratorsSid, WinBuiltinUsersSid})
      if (IsWellKnownSid(sid, type))
        grants.push_back({type, (ace->Mask & kChanges) != 0});
  }
  LocalFree(descriptor);
  return grants;
}

void ExpectGuarded(const std::string& folder) {
  bool inherits = true;
  const std::vector<Grant> grants = Grants(folder, inherits);
  EXPECT_FALSE(inherits) << folder;
  ASSERT_EQ(grants.size(), 3u) << folder;
  for (const Grant& grant : grants) EXPECT_EQ(grant.mayWrite, grant.who != WinBuiltinUsersSid) << grant.who;
}

TEST(GuardedFolder, MadeOrTakenOverOnlyAdministratorsMayChangeIt) {
  test::TempFolder temp;
  const std::string made = temp.Path().string() + "\\ZARNO 3 unInstall";
  EXPECT_TRUE(CreateGuardedFolder(made));
  ExpectGuarded(made);

  const std::string existing = temp.Path().string() + "\\Existing";
  ASSERT_TRUE(CreateDirectoryA(existing.c_str(), nullptr));
  EXPECT_TRUE(CreateGuardedFolder(existing + "\\"));
  ExpectGuarded(existing);

  const std::string file = temp.Path().string() + "\\A file";
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  EXPECT_EQ(CreateGuardedFolder(file).ErrorCode, uint32_t(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(CreateGuardedFolder(temp.Path().string() + "\\No parent\\Child").ErrorCode, uint32_t(ERROR_PATH_NOT_FOUND));
}

}  // namespace
}  // namespace zarno::win32
