// The folder of the uninstaller that Add/Remove Programs starts: only
// administrators and the system may change what it holds.
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <vector>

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

// Who an access list lets in, and whether it inherits from the parent.
std::vector<Grant> Grants(PSECURITY_DESCRIPTOR descriptor, bool& inherits) {
  std::vector<Grant> grants;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision) ||
      !GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted))
    return grants;
  inherits = !(control & SE_DACL_PROTECTED);
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    for (WELL_KNOWN_SID_TYPE type : {WinLocalSystemSid, WinBuiltinAdministratorsSid, WinBuiltinUsersSid})
      if (IsWellKnownSid(&ace->SidStart, type)) grants.push_back({type, (ace->Mask & kChanges) != 0});
  }
  return grants;
}

// Wine keeps no access lists on files, so the list the folder is made with
// is read as the system reads it.
TEST(GuardedFolder, OnlyTheSystemAndAdministratorsMayChangeIt) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(kGuardedAccess, SDDL_REVISION_1, &descriptor,
                                                                   nullptr));
  bool inherits = true;
  const std::vector<Grant> grants = Grants(descriptor, inherits);
  LocalFree(descriptor);
  EXPECT_FALSE(inherits);
  ASSERT_EQ(grants.size(), 3u);
  for (const Grant& grant : grants) EXPECT_EQ(grant.mayWrite, grant.who != WinBuiltinUsersSid) << grant.who;
}

TEST(GuardedFolder, MadeOrTakenOverButNeverAFile) {
  test::TempFolder temp;
  const std::string made = temp.Path().string() + "\\ZARNO 3 unInstall";
  EXPECT_EQ(CreateGuardedFolder(made), 0u);
  EXPECT_TRUE(GetFileAttributesA(made.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

  const std::string existing = temp.Path().string() + "\\Existing";
  ASSERT_TRUE(CreateDirectoryA(existing.c_str(), nullptr));
  EXPECT_EQ(CreateGuardedFolder(existing + "\\"), 0u);

  const std::string file = temp.Path().string() + "\\A file";
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  EXPECT_EQ(CreateGuardedFolder(file), uint32_t(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(CreateGuardedFolder(temp.Path().string() + "\\No parent\\Child"), uint32_t(ERROR_PATH_NOT_FOUND));
}

}  // namespace
}  // namespace zarno::win32
