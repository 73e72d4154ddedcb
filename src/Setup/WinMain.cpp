// The setup program: one wizard window on the user-interface thread.
#include "Win32/Win32Services.h"

#include <optional>

#include "IniLang/Localisation.h"
#include "InstallSplash/SplashForm.h"
#include "InstallSplash/SplashPicture.h"
#include "Setup/Editions.h"
#include "Setup/SingleInstance.h"
#include "Setup/StartUp.h"
#include "Setup/SystemCheck.h"
#include "Win32Ui/MessageForm.h"
#include "Win32Ui/WizardWindow.h"
#include "Win32/Platform.h"
#include "Win32/ProcessHardening.h"
#include "Win32/Registry.h"
#include "Win32/ShellLinks.h"
#include "Win32/SystemDlls.h"
#include "Win32/Win32Paths.h"

namespace {

// Resource string 1 holds the edition letter, which OwnEdition accepts only when LoadStringA
// reports exactly one character.
constexpr UINT kEditionString = 1;
constexpr char kUacCaption[] = "Vista UAC";
constexpr char kUacText[] =
    "L'installation sous Vista nécessite les droits d'Admninistrateur.\rFaites un clic droit sur le SETUP puis "
    "choisissez\r\"Exécuter en tant qu'administrateur\".\r\rThis installation needs Administrator rights to "
    "complete.\rPlease right click on SETUP and choose \"Run as administrator\".";

// The build refuses letters without an edition; a copy whose letter was
// changed afterwards to one without an edition runs as the general edition.
const zarno::Edition& OwnEdition(HINSTANCE instance) {
  // The buffer has room for three characters and a terminator, so a longer string is cut to a
  // length of 3, not 1, and falls back to the space letter.
  char text[4] = {};
  const char letter = LoadStringA(instance, kEditionString, text, sizeof text) == 1 ? text[0] : ' ';
  const zarno::Edition* edition = zarno::FindEdition(letter);
  // The general edition's entry is dereferenced unchecked, so the edition table must contain the
  // space letter.
  return edition ? *edition : *zarno::FindEdition(' ');
}

// Bits per pixel times planes gives the depth: a display with 1 bit on 4 planes reports 4, and one
// with 32 bits on 1 plane reports 32.
int32_t ColourDepth() {
  HDC screen = GetDC(nullptr);
  const int32_t depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return depth;
}

}  // namespace

// HardenDllSearch runs before anything else in the process.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  zarno::win32::HardenDllSearch();
  const zarno::PlatformFlags& platform = zarno::win32::StartupPlatform();
  zarno::win32::Win32Services services;
  zarno::Localisation localisation;
  localisation.LoadFallbackTable(services, services.ProgramPath());

  // On Vista without administrator rights, the bilingual notice is shown and the program ends
  // before COM, common controls or the single-instance check are set up.
  if (platform.IsVista && !platform.IsAdmin) {
    MessageBoxA(nullptr, kUacText, kUacCaption, MB_SYSTEMMODAL | MB_ICONWARNING);
    return 0;
  }
  zarno::win32::ComApartment com;
  zarno::win32::InitCommonControls(ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES);
  // A second copy ends silently here, after common controls are set up but before any window
  // exists.
  if (zarno::AnotherInstanceRuns(services.ProgramPath())) return 0;

  zarno::Win32DialogHost dialogHost;
  // The host and the dialogs refer to each other: the dialogs are built on the host, then handed
  // back to it through SetDialogs.
  zarno::MessageDialogs dialogs(localisation, dialogHost, dialogHost);
  dialogHost.SetDialogs(&dialogs);

  zarno::WizardWindow window(services, localisation, dialogs);
  const zarno::Edition& edition = OwnEdition(instance);
  // The edition is applied to the form before Create, so the window is built with it.
  zarno::ApplyEdition(window.Form(), localisation, edition);
  dialogHost.SetApplicationTitle(localisation.ProductTitle());
  window.Create(instance);
  zarno::MarkWizardWindow(window.Handle());
  services.SetMainWindow(window.Handle());
  // The depth measured here decides whether the ready picture is reduced; the splash callback
  // measures the depth again each time it runs.
  const int32_t depth = ColourDepth();
  window.LoadReadyPicture(std::string(edition.readyPicture).c_str(), edition.readyPictureTransparent,
                          zarno::ReducesReadyPicture(depth), depth);
  // The splash form is built at once inside the optional, and showSplash checks Exists before each
  // use.
  std::optional<zarno::TSplashForm> splash(std::in_place);

  zarno::StartUpSettings settings;
  // Only the primary language is passed, so regional sublanguages are dropped.
  settings.systemLanguage = PRIMARYLANGID(GetUserDefaultLangID());
  settings.programFilesDir = zarno::win32::GetProgramFilesDir();
  settings.editionLetter = edition.letter;
  settings.needsSystemUpdate = zarno::NeedsCommonControlsUpdate();
  settings.tempFolder = zarno::win32::GetTempDir();
  // Both callbacks capture locals by reference, which stay alive because the message loop runs
  // inside this function.
  settings.showMessage = [&](const std::string& text) { dialogs.LangShowMessage(text); };
  settings.showSplash = [&](zarno::TPak& mainPak, int32_t index) {
    if (!splash->Exists()) return;
    if (auto picture = zarno::SplashPicture(mainPak, index, ColourDepth(), zarno::TSplashForm::BackgroundColour())) {
      splash->Show(*picture);
      // Messages are pumped so the splash paints while start-up goes on.
      window.ProcessMessages();
    }
  };
  // StartUp's result is discarded, because it has already asked the window to close when the
  // program must end.
  window.OnStartUp = [&] { zarno::StartUp(window.Form(), services, localisation, window, settings); };
  window.FormShow(showCommand);
  // The loop's result becomes the process exit code.
  return zarno::RunMessageLoop(window);
}
