#include "Uninstall/SelfCopy.h"

#include "InstallMain/PrivateFolder.h"
#include "InstallMain/UninstallLog.h"
#include "System/Errors.h"
#include "Uninstall/UninstallArguments.h"
#include "Uninstall/Uninstaller.h"
#include "Win32/Win32Paths.h"
#include "Win32/Win32Services.h"

namespace zarno {

namespace {

constexpr DWORD kWaitForOriginalMs = 60000;
constexpr int kDeleteAttempts = 50;
constexpr DWORD kDeleteRetryMs = 100;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool StartRemovalCopy(SystemServices& services, const std::string& programPath) {
  std::string folder;
  try {
    folder = CreatePrivateFolder(services, win32::GetTempDir(), "ZarnoUninstall");
  } catch (const SetupError&) {
    return false;
  }
  const std::string copy = folder + kUninstallerName;
  // The folder is new, so the copy is ours: never start a file found there.
  if (!CopyFileA(programPath.c_str(), copy.c_str(), TRUE)) return false;
  std::string commandLine = Quoted(copy) + " " + kFinishSwitch + " " + std::to_string(GetCurrentProcessId()) + " " +
                            Quoted(programPath);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The copy works in its own folder, so that it holds none of the installation's.
  if (!CreateProcessA(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void FinishRemoval(SystemServices& services, DWORD originalProcess, const std::string& originalProgram) {
  if (HANDLE original = OpenProcess(SYNCHRONIZE, FALSE, originalProcess)) {
    WaitForSingleObject(original, kWaitForOriginalMs);
    CloseHandle(original);
  }
  // The system may hold the ended program's file a moment longer.
  for (int attempt = 0; attempt < kDeleteAttempts && services.FileExists(originalProgram); ++attempt) {
    if (RemoveFinishedUninstaller(services, originalProgram)) break;
    Sleep(kDeleteRetryMs);
  }
  const std::string self = services.ProgramPath();
  MoveFileExA(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  MoveFileExA(self.substr(0, self.rfind('\\')).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace zarno
