// The setup program: one wizard window on the user-interface thread.
#include "win32/Win32Services.h"

#include <commctrl.h>

#include "IniLang/Localisation.h"
#include "Setup/StartUp.h"
#include "Win32Ui/MessageForm.h"
#include "Win32Ui/WizardWindow.h"
#include "win32/Platform.h"
#include "win32/ProcessHardening.h"
#include "win32/Registry.h"
#include "win32/ShellLinks.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  zarno::win32::HardenDllSearch();
  zarno::win32::StartupPlatform();
  zarno::win32::ComApartment com;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  zarno::win32::Win32Services services;
  zarno::Localisation localisation;
  localisation.LoadFallbackTable(services, services.ProgramPath());
  zarno::Win32DialogHost dialogHost;
  zarno::MessageDialogs dialogs(localisation, dialogHost, dialogHost);
  dialogHost.SetDialogs(&dialogs);

  zarno::StartUpSettings settings;
  settings.systemLanguage = PRIMARYLANGID(GetUserDefaultLangID());
  settings.programFilesDir = zarno::win32::GetProgramFilesDir();

  zarno::WizardWindow window(services, localisation, dialogs);
  window.Create(instance);
  services.SetMainWindow(window.Handle());
  window.OnStartUp = [&] { zarno::StartUp(window.Form(), services, localisation, window, settings); };
  window.FormShow(showCommand);
  return zarno::RunMessageLoop(window);
}
