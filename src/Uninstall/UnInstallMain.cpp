// The uninstaller: removes the installation recorded in the log beside it.
#include "Win32/Win32Services.h"

#include <cstdlib>
#include <memory>

#include "Uninstall/SelfCopy.h"
#include "Uninstall/UninstallArguments.h"
#include "Uninstall/Uninstaller.h"
#include "Uninstall/Win32UninstallDialogs.h"
#include "Win32/ProcessHardening.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  zarno::win32::HardenDllSearch();
  zarno::win32::Win32Services services;
  const zarno::UninstallArguments arguments =
      zarno::ParseUninstallArguments(std::vector<std::string>(__argv + 1, __argv + __argc));
  // A non-empty original program means this process is the copy started with /FINISH, so it only
  // waits and deletes, with no dialogs and no log.
  if (!arguments.originalProgram.empty()) {
    zarno::FinishRemoval(services, arguments.originalProcess, arguments.originalProgram);
    return 0;
  }
  std::unique_ptr<zarno::UninstallDialogs> dialogs;
  // With /S every question is answered Yes and nothing is shown, so the exit code is the only
  // report.
  if (arguments.silent)
    dialogs = std::make_unique<zarno::SilentDialogs>();
  else
    dialogs = std::make_unique<zarno::Win32UninstallDialogs>(services);
  const std::string program = services.ProgramPath();
  const zarno::UninstallOutcome outcome = zarno::Uninstaller(services, *dialogs).Run(program, arguments.installFolder);
  // The copy is started only once the log is gone; if it cannot be started, the exit code still
  // reports the removal.
  if (outcome.removeProgram) zarno::StartRemovalCopy(services, program);
  return int(outcome.exit);
}
