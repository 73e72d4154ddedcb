#include "RunFixture.h"

#include "InstallMain/Selection.h"
#include "InstallMain/UninstallLog.h"

namespace zarno::test {

// Every position is kept in call order, but only the latest maximum survives.
void FakeWindow::SetProgress(int32_t position, int32_t maximum) {
  positions.push_back(position);
  progressMaximum = maximum;
}

// An option not handled by the switch yields an empty caption.
std::string FakeWindow::OptionCaption(InstallOption option) {
  switch (option) {
    case InstallOption::StartMenuIcons: return "Créer des icônes dans le menu démarrer";
    case InstallOption::DesktopIcon: return "Créer une icône sur le bureau";
    case InstallOption::AddRemoveEntry: return "Ajoute une entrée à la liste \"Ajout/suppression de programmes\"";
  }
  return {};
}

// The pump is counted before onPump runs, so a callback already sees its own pump in the count.
void FakeWindow::ProcessMessages() {
  ++pumps;
  if (onPump) onPump(*this);
}

// The host folders must exist before C: is mapped onto them. DestFolder has no trailing backslash,
// unlike kDest.
RunFixture::RunFixture() {
  for (const char* folder : {"CD", "Program Files", "Menu/Programs", "Desktop", "Windows/Fonts"})
    std::filesystem::create_directories(temp / "c" / folder);
  services.MapDrive('C', temp / "c");
  services.SetCurrentFolder("C:\\");
  services.SetSpecialFolder(kCsidlPrograms, "C:\\Menu\\Programs");
  services.SetSpecialFolder(kCsidlDesktop, "C:\\Desktop");
  services.SetSpecialFolder(kCsidlFonts, "C:\\Windows\\Fonts");
  choices.SourceFolder = "C:\\CD\\";
  choices.DestFolder = "C:\\Program Files\\Zarno3";
  choices.LanguageCode = "FR";
}

// The file is written before TPak opens it, and its path is SourceFolder plus name, which relies
// on SourceFolder ending in a backslash. The returned reference is to the heap object, so it stays
// valid as Paks grows.
TPak& RunFixture::AddPak(const std::string& name, const std::vector<TestEntry>& entries) {
  WritePak(temp / "c" / "CD" / name, entries);
  choices.Paks.push_back(std::make_unique<TPak>(services, choices.SourceFolder + name));
  return *choices.Paks.back();
}

// Group header lines are ticked as well as item lines.
void RunFixture::FillGroupLines() {
  choices.GroupLines = MakeGroupLines(choices.Paks);
  for (GroupLine& line : choices.GroupLines) line.checked = true;
}

// Only lines of exactly four spaces plus the title match; an unknown title leaves every line
// ticked without any error.
void RunFixture::Untick(const std::string& itemTitle) {
  for (GroupLine& line : choices.GroupLines)
    if (line.text == "    " + itemTitle) line.checked = false;
}

// A fresh Installation is built on each call, and the whole run completes before this returns.
void RunFixture::Finish() {
  Installation(services, window, lang, choices).BtnFinishClick();
}

std::vector<std::string> RunFixture::LogLines() { return ReadUninstallLog(services, kDest); }

TestEntry TextEntry(const std::string& name, size_t size, unsigned seed) { return {name, TextLikeBytes(size, seed)}; }

}  // namespace zarno::test
