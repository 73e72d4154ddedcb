#include "Setup/StartUp.h"

#include "IniLang/LanguageCodes.h"
#include "Setup/PackageOpener.h"

namespace zarno {
namespace {

constexpr char kSetupIniEntry[] = "SETUP.INI";

// SETUP.INI and the message files of the main package.
void ScanMainPackage(TForm1& form, TPak& mainPak, uint16_t systemLanguage) {
  for (int32_t i = 1; i <= mainPak.Count; ++i) {
    const std::string& name = mainPak.Entry(i).Name;
    if (name == kSetupIniEntry) {
      form.Choices.SetupIni = mainPak.ExtractIni(i);
    } else if (name.find(".MSG") != std::string::npos) {
      const int32_t row = FindLanguageCode(name.substr(0, 2));
      if (row < 0) continue;
      form.LanguageAvailable[size_t(row) + 1] = true;
      if (LanguageCodes[size_t(row)].primaryLanguage == systemLanguage)
        form.Choices.LanguageCode = std::string(LanguageCodes[size_t(row)].code);
    }
  }
}

std::string ProposedDestination(bool isVista, const std::string& programFilesDir) {
  std::string base = isVista ? "C:" : programFilesDir;
  if (!base.empty() && base.back() != '\\') base += '\\';
  return base + kProductFolder;
}

}  // namespace

bool StartUp(TForm1& form, SystemServices& services, const Localisation& localisation, WizardHost& host,
             const StartUpSettings& settings) {
  PackageOpener opener(services, localisation.ProductTitle());
  if (!opener.OpenMainPackage()) {
    form.SetCloseMarker();
    host.Close();
    return false;
  }
  form.Choices.SourceFolder = opener.SourceFolder();
  form.Choices.LanguageCode = "EN";
  form.LanguageAvailable.fill(false);
  form.Choices.SetupIni.reset();
  ScanMainPackage(form, opener.MainPak(), settings.systemLanguage);

  form.Label7->SetStringProperty("Caption", localisation.ProductTitle() + "...");
  form.Panel5->SetVisible(true);
  host.ProcessMessages();
  int32_t position = 0;
  opener.OpenAdditionalPackages(
      [&](int32_t count) {
        form.Progress->SetRange(0, std::max(count, 0));
        form.Progress->SetPosition(0);
        host.Repaint();
        host.ProcessMessages();
      },
      [&] {
        form.Progress->SetPosition(++position);
        host.Repaint();
        host.ProcessMessages();
      });

  form.SetEditPathText(ProposedDestination(services.Platform().IsVista, settings.programFilesDir));
  form.TakeOverPackages(opener.TakeMainPak(), opener.TakePaks(), opener.TakeRows());
  form.Choices.Installed.Clear();
  form.Label8->SetVisible(true);
  form.Panel5->SetVisible(false);
  form.Progress->SetVisible(false);
  form.BtnCancel->SetVisible(true);
  form.ShowPage(1);
  form.ComboLangueChange();
  host.ProcessMessages();
  return true;
}

}  // namespace zarno
