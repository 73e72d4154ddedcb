/*
 * Builds the wizard test world: drives C:, D: and E: mapped onto folders in a temporary directory,
 * and the program path and current folder set under C:\CD\. A fake window host and a fake dialog
 * host are wired to the form. Helpers fabricate packages in memory or on disk, hand them to the
 * form, and drive the group list. The dialog host records each modal dialog and answers it from a
 * queue.
 */
#include "WizardFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace zarno::test {

int32_t FakeDialogHost::ShowModal(MessageDialog& dialog) {
  ShownDialog record{dialog.form->Caption(), "", {}};
  int32_t first = mrNone;
  // The component named "Message" supplies the text, and each button adds its caption. The first
  // non-mrNone modal result is the answer when the queue is empty.
  for (const auto& component : dialog.form->Components()) {
    const Control* control = component->AsControl();
    if (control->Name() == "Message") record.message = control->Caption();
    if (control->Kind() != ControlKind::Button) continue;
    record.buttons.push_back(control->Caption());
    if (first == mrNone) first = control->ModalResult();
  }
  shown.push_back(record);
  if (answers.empty()) return first;
  const int32_t answer = answers.front();
  answers.pop_front();
  return answer;
}

void FakeWizardHost::Close() {
  // The window closes only if its close query agrees, so a refused close leaves closed false.
  if (form->FormCloseQuery()) closed = true;
}

WizardFixture::WizardFixture() {
  for (char drive : {'C', 'D', 'E'}) {
    fs::create_directories(temp / std::string(1, drive));
    services.MapDrive(drive, temp / std::string(1, drive));
  }
  fs::create_directories(temp / "C" / "CD");
  services.SetProgramPath("C:\\CD\\Setup.exe");
  services.SetCurrentFolder("C:\\CD\\");
  host.form = &form;
  form.Choices.SourceFolder = "C:\\CD\\";
}

std::string WizardFixture::HostFolder(const std::string& windowsPath) {
  fs::create_directories(services.HostPath(windowsPath));
  return windowsPath;
}

TPak& WizardFixture::AddMemoryPak(const std::string& fileName, bool hasProgram,
                                  const std::vector<MemoryEntry>& entries) {
  // The package's fields and entries are overwritten below, so its contents exist only in memory.
  auto pak = std::make_unique<TPak>(services, "C:\\CD\\" + fileName);
  pak->FileName = fileName;
  pak->HasProgram = hasProgram;
  pak->FullTextOnly = false;
  pak->Entries.clear();
  // Slot 0 is a placeholder because entries are 1-based, so Count is size - 1; two given entries
  // give Count 2.
  pak->Entries.emplace_back();
  for (const MemoryEntry& e : entries) {
    PakEntry entry;
    entry.Name = e.name;
    entry.StoredSize = e.size;
    entry.FullTextName = e.fullText;
    // An entry is a full-text index whenever ".FUL" occurs anywhere in its name.
    entry.IsFullText = e.name.find(".FUL") != std::string::npos;
    entry.InfoText = e.info;
    pak->Entries.push_back(std::move(entry));
  }
  pak->Count = int32_t(pak->Entries.size()) - 1;
  paks.push_back(std::move(pak));
  return *paks.back();
}

// Moves both mainPak and paks into the form and leaves them empty here, so call it only after
// every package has been added.
void WizardFixture::HandOver() { form.TakeOverPackages(std::move(mainPak), std::move(paks)); }

void WizardFixture::WriteMainPak(const std::vector<std::pair<std::string, std::string>>& messageFiles) {
  std::vector<TestEntry> entries;
  for (const auto& [code, text] : messageFiles) {
    entries.push_back({code + ".MSG", Bytes(text)});
    // The availability flag sits at the position FindLanguageCode returns plus one.
    form.LanguageAvailable[size_t(FindLanguageCode(code)) + 1] = true;
  }
  WritePak(temp / "C" / "CD" / "setup.pak", entries);
  // The file is written before the TPak is built, so its constructor reads a real package.
  mainPak = std::make_unique<TPak>(services, "C:\\CD\\setup.pak");
}

void WizardFixture::FinishStartUp() {
  form.ShowPage(1);
  // The language change runs after page 1 is shown, in the same order start-up uses.
  form.ComboLangueChange();
}

void WizardFixture::Toggle(size_t line) {
  form.Groupes->SetItemIndex(int32_t(line));
  // Selects the line before flipping its tick, so GroupesClickCheck sees it as the clicked line.
  form.Groupes->SetItemChecked(line, !form.Groupes->ItemChecked(line));
  form.GroupesClickCheck(form.Groupes);
}

std::vector<bool> WizardFixture::Ticks() const {
  std::vector<bool> ticks;
  for (size_t i = 0; i < form.Groupes->Strings().size(); ++i) ticks.push_back(form.Groupes->ItemChecked(i));
  return ticks;
}

}  // namespace zarno::test
