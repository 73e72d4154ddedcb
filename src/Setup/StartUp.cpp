/*
 * Runs the program's start. It finds the main package and reads its splash, SETUP.INI and language
 * files. When a system update is needed, it hands over to the saved updater. Otherwise it opens
 * the additional packages under a progress bar and gives every package to the wizard form. Both
 * early exits mark the form for closing, close the host and return false; success shows page 1.
 */
#include "Setup/StartUp.h"

#include "IniLang/LanguageCodes.h"
#include "InstallSplash/SplashPicture.h"
#include "Setup/PackageOpener.h"
#include "Setup/SystemUpdate.h"

namespace zarno {
namespace {

constexpr char kSetupIniEntry[] = "SETUP.INI";

constexpr char kSystemUpdateMessage[] =
    "This program requires a system update.\rPlease execute SETUP once again after reboot.\rInstall Internet "
    "Explorer 4 at least for downloading updates.\r\rVotre système a besoin d'une mise à jour.\rRelancez le SETUP "
    "après le redémarrage.\rIl vostro Windows ha bisogno di un Update.\rRiavvia SETUP dopo reboot.";

// The splash, SETUP.INI, the message files and the updater of the main
// package, first match winning. Returns the updater's index, 0 for none.
int32_t ScanMainPackage(TForm1& form, TPak& mainPak, const StartUpSettings& settings) {
  const std::string splash = SplashEntryName(settings.editionLetter);
  // Entries are numbered from 1, so the return value 0 can mean that there is no updater.
  for (int32_t i = 1; i <= mainPak.Count; ++i) {
    const std::string& name = mainPak.Entry(i).Name;
    if (name == splash) {
      if (settings.showSplash) settings.showSplash(mainPak, i);
    } else if (name == kSetupIniEntry) {
      form.Choices.SetupIni = mainPak.ExtractIni(i);
    } else if (name.find(".MSG") != std::string::npos) {
      // The first two characters of a message file's name are looked up as a language code, and an
      // unknown code is skipped. LanguageAvailable is indexed one above the table row.
      const int32_t row = FindLanguageCode(name.substr(0, 2));
      if (row < 0) continue;
      form.LanguageAvailable[size_t(row) + 1] = true;
      // Identifier 0 marks the languages that are never proposed, and is also
      // what custom or unspecified user locales report.
      const uint16_t language = LanguageCodes[size_t(row)].primaryLanguage;
      if (language != 0 && language == settings.systemLanguage)
        form.Choices.LanguageCode = std::string(LanguageCodes[size_t(row)].code);
    } else if (settings.needsSystemUpdate && name == kSystemUpdateEntry) {
      return i;
    }
  }
  return 0;
}

// The loading view's hourglass, taken down on every way out, errors included.
class Hourglass {
 public:
  explicit Hourglass(WizardHost& host) : host_(host) { host_.ShowHourglass(true); }
  ~Hourglass() { host_.ShowHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  WizardHost& host_;
};

// For example, "C:\Program Files" becomes "C:\Program Files\" plus kProductFolder, and on Vista
// the result is "C:\" plus the folder. An empty folder gets no separator.
std::string ProposedDestination(bool isVista, const std::string& programFilesDir) {
  std::string base = isVista ? "C:" : programFilesDir;
  if (!base.empty() && base.back() != '\\') base += '\\';
  return base + kProductFolder;
}

}  // namespace

bool StartUp(TForm1& form, SystemServices& services, const Localisation& localisation, WizardHost& host,
             const StartUpSettings& settings) {
  PackageOpener opener(services, localisation.ProductTitle(), settings.showMessage);
  if (!opener.OpenMainPackage()) {
    form.SetCloseMarker();
    host.Close();
    return false;
  }
  form.Choices.SourceFolder = opener.SourceFolder();
  // Defaults are reset before the scan, so a language file or SETUP.INI found there replaces them.
  form.Choices.LanguageCode = "EN";
  form.LanguageAvailable.fill(false);
  form.Choices.SetupIni.reset();
  form.Choices.EditionLetter = settings.editionLetter;
  // The updater is saved to the temporary folder and launched, and the program closes without
  // opening the other packages.
  if (const int32_t updater = ScanMainPackage(form, opener.MainPak(), settings)) {
    const SavedSystemUpdate update = SaveSystemUpdate(services, opener.MainPak(), updater, settings.tempFolder);
    if (settings.showMessage) settings.showMessage(kSystemUpdateMessage);
    services.ShellOpen(update.path, kShowNormal);
    form.SetCloseMarker();
    host.Close();
    return false;
  }

  // Lets the splash paint and its timer run before the slow loading starts.
  host.ProcessMessages();
  {
    // The hourglass comes down at the end of this block, even when an error is raised, and always
    // before the wizard page is shown.
    Hourglass loading(host);
    form.ReadyTitle->SetStringProperty("Caption", localisation.ProductTitle() + "...");
    form.ReadyPage->SetVisible(true);
    host.ProcessMessages();
    int32_t position = 0;
    opener.OpenAdditionalPackages(
        [&](int32_t count) {
          // A negative count is clamped to an empty range.
          form.Progress->SetRange(0, std::max(count, 0));
          form.Progress->SetPosition(0);
          host.Repaint();
          host.ProcessMessages();
        },
        [&] {
          // position is captured by reference and counts up from 0, one step per package.
          form.Progress->SetPosition(++position);
          host.Repaint();
          host.ProcessMessages();
        });
  }

  form.SetEditPathText(ProposedDestination(services.Platform().IsVista, settings.programFilesDir));
  // Ownership moves to the form, so the opener holds no package when it goes out of scope.
  form.TakeOverPackages(opener.TakeMainPak(), opener.TakePaks());
  form.Choices.Installed.Clear();
  form.ReadyAdvice->SetVisible(true);
  form.ReadyPage->SetVisible(false);
  form.Progress->SetVisible(false);
  form.BtnCancel->SetVisible(true);
  form.ShowPage(1);
  // Runs last, once the language code, the packages and the page are in place.
  form.ComboLangueChange();
  host.ProcessMessages();
  return true;
}

}  // namespace zarno
