/*
 * Builds the wizard window from the design table, carries the user's choices across the five pages
 * and serves as the installation run's window. Construction creates every control and binds the
 * named fields; start-up then hands over the packages through TakeOverPackages. ShowPage moves
 * between pages and reloads the texts of pages 1 and 2. Finish copies the controls into Choices
 * before calling the installation object, which reports back through the InstallWindow methods
 * below.
 */
#include "Wizard/WizardForm.h"

#include "InstallMain/Selection.h"
#include "System/Errors.h"
#include "Wizard/WizardDesign.h"

namespace zarno {
namespace {

constexpr char kFontName[] = "Arial";
constexpr char kSelectHint[] = "Autre emplacement";
constexpr char kUpdateHint[] = "Ne côchez pas cette case pour effectuer une mise à jour";

// Item indexes of RadioToDo, in the order its strings are set in CreateControls.
enum ToDo : int32_t { kInstall = 0, kReadNotes = 1, kReadManual = 2 };

// Throws AssertionFailure when the name is missing or is not a control, so a design table out of
// step with this code fails at once.
Control* Find(const Control& form, std::string_view name) {
  Component* component = form.FindComponent(name);
  if (!component || !component->AsControl()) throw AssertionFailure("WizardForm.cpp", __LINE__);
  return component->AsControl();
}

}  // namespace

TForm1::TForm1(SystemServices& services, Localisation& localisation, MessageDialogs& dialogs, WizardHost& host)
    : services_(services),
      lang_(localisation),
      dialogs_(dialogs),
      host_(host),
      form_(MakeForm(std::string(kWizardFormName))),
      installation_(services, *this, localisation, Choices) {
  // installation_ receives this window and Choices, which is declared earlier and so is already
  // built. CreateControls runs last, once form_ exists.
  CreateControls();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  Control& form = *form_;
  form.SetBounds({0, 0, kWizardClientWidth, kWizardClientHeight});
  form.SetFontName(kFontName);
  form.SetFontSize(PointsFromPixels(kDesignFontPixels));
  for (const ControlDesign& design : WizardDesign()) {
    // The parent must already be built, which is why parents come first in the table.
    Control* parent = design.parent.empty() ? &form : Find(form, design.parent);
    Control& control = form.AddControl(design.kind, std::string(design.name), parent);
    control.SetBounds(design.bounds);
    control.SetStringProperty("Caption", std::string(design.caption));
    control.SetFontName(kFontName);
    // A design font size of 0 means the design default.
    control.SetFontSize(PointsFromPixels(design.style.fontPixels ? design.style.fontPixels : kDesignFontPixels));
    control.SetVisible(design.visible);
  }
  Control** fields[] = {&WelcomePage,       &LicencePage,      &GroupsPage,        &DestinationPage,
                        &ReadyPage,         &WelcomeTitle,     &CloseOthersAdvice, &BtnPrevious,
                        &BtnNext,           &BtnCancel,        &LanguagePrompt,    &ComboLangue,
                        &BtnFinish,         &RadioToDo,        &LicenceAdvice,     &MemoLicence,
                        &Groupes,           &GroupsPrompt,     &SizeLine,          &DestinationPrompt,
                        &EditPath,          &btnPath,          &CheckIconStart,    &CheckIconDesktop,
                        &CheckControlPanel, &ReadyTitle,       &ReadyAdvice,       &ProgressText,
                        &Progress,          &CheckUpdate,      &GroupDescription,  &WelcomeSeparator,
                        &EditionPicture,    &SidePicture,      &WebLogo};
  static_assert(std::size(fields) == 35);
  // Relies on the i-th table entry being Components()[i]. The assert only fixes the field count at
  // 35; the order must still match the table.
  for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = form.Components()[i]->AsControl();

  RadioToDo->SetStrings(
      {"Installer Zarno sur cet ordinateur", "Lire les notes d'installation", "Consulter le mode d'emploi"});
  RadioToDo->SetItemIndex(kInstall);
  btnPath->SetStringProperty("Hint", kSelectHint);
  CheckIconStart->SetChecked(true);
  CheckControlPanel->SetChecked(true);
  CheckUpdate->SetStringProperty("Hint", kUpdateHint);
  WebLogo->SetStringProperty("Hint", kWebSite);
}

// The group lines are made after the move, from the packages the form now owns. The list's strings
// follow the same order, so a list index is also a GroupLines index.
void TForm1::TakeOverPackages(std::unique_ptr<TPak> mainPak, std::vector<std::unique_ptr<TPak>> paks) {
  MainPak = std::move(mainPak);
  Choices.Paks = std::move(paks);
  Choices.GroupLines = MakeGroupLines(Choices.Paks);
  std::vector<std::string> texts;
  for (const GroupLine& line : Choices.GroupLines) texts.push_back(line.text);
  Groupes->SetStrings(std::move(texts));
}

// For example, a delta of 100 moves BtnNext's left edge from 374 to 474 and widens a page panel
// from 445 to 545. Controls with neither flag stay as they are.
void TForm1::WidenBy(int32_t delta) {
  for (const ControlDesign& design : WizardDesign()) {
    if (!design.style.anchorRight && !design.style.stretchRight) continue;
    Control* control = Find(*form_, design.name);
    Bounds bounds = control->Bounds();
    if (design.style.anchorRight) bounds.left += delta;
    if (design.style.stretchRight) bounds.width += delta;
    control->SetBounds(bounds);
  }
  Bounds bounds = form_->Bounds();
  bounds.width += delta;
  form_->SetBounds(bounds);
}

Control* TForm1::PagePanel(int32_t page) const {
  Control* panels[] = {WelcomePage, LicencePage, GroupsPage, DestinationPage, ReadyPage};
  if (page < 1 || page > 5) throw AssertionFailure("WizardForm.cpp", __LINE__);
  return panels[page - 1];
}

// "Setup" + code + ".txt" beside the packages, else the French one; the
// shell's failure to open it is not reported.
bool TForm1::OpenSideDocument(const std::string& prefix, const std::string& extension) {
  std::string name = prefix + Choices.LanguageCode + extension;
  if (!services_.FileExists(Choices.SourceFolder + name)) name = prefix + "FR" + extension;
  // Returns whether the shell opened the file; ShowPage ignores the result.
  return services_.ShellOpen(Choices.SourceFolder + name, kShowMaximized);
}

void TForm1::ShowPage(int32_t page) {
  // Called only for its check, which throws on a bad page before anything changes.
  PagePanel(page);
  // Leaving the welcome page with a reading choice opens the document and stays on page 1. The
  // choice goes back to install, so the next click on Next proceeds.
  if (page == 2 && CurrentPage == 1) {
    const int32_t toDo = RadioToDo->ItemIndex();
    if (toDo == kReadNotes || toDo == kReadManual) {
      if (toDo == kReadNotes)
        OpenSideDocument("Setup", ".txt");
      else
        OpenSideDocument("Zarno3", ".pdf");
      RadioToDo->SetItemIndex(kInstall);
      return;
    }
  }
  if (page != CurrentPage) {
    // CurrentPage is 0 before the first page shows, so then there is nothing to hide.
    if (CurrentPage > 0) PagePanel(CurrentPage)->SetVisible(false);
    PagePanel(page)->SetVisible(true);
  }
  // Rebuilt on each visit, so the list and the licence follow the current language.
  if (page == 1) FillLanguageList();
  if (page == 2) LoadLicenceText();
  BtnPrevious->SetVisible(page > 1);
  BtnNext->SetVisible(page != 5);
  BtnFinish->SetVisible(page == 5);
  // Set last, because the checks above compare against the page being left.
  CurrentPage = page;
}

void TForm1::BtnNextClick() {
  if (CurrentPage < 5) ShowPage(CurrentPage + 1);
}

void TForm1::BtnPreviousClick() {
  if (CurrentPage > 1) ShowPage(CurrentPage - 1);
}

void TForm1::BtnCancelClick() { host_.Close(); }

void TForm1::BtnFinishClick() {
  // The controls are read only until the run starts; after that, clicks go straight to the run.
  if (!Choices.InstallStarted) HandOverChoices();
  installation_.BtnFinishClick();
}

// What the run reads from the controls: the ticked lines, the destination
// text and the option boxes.
void TForm1::HandOverChoices() {
  TakeTicks();
  Choices.DestFolder = EditPath->Text();
  Choices.CreateStartMenuIcons = CheckIconStart->Checked();
  Choices.CreateDesktopIcon = CheckIconDesktop->Checked();
  Choices.AddRemoveEntry = CheckControlPanel->Checked();
  // The erase box's enabled state is handed over as whether a previous installation was found.
  Choices.PreviousInstallFound = CheckUpdate->Enabled();
  Choices.ErasePrevious = CheckUpdate->Enabled() && CheckUpdate->Checked();
}

bool TForm1::FormCloseQuery() {
  // No question is asked once the marker is set, or before any page has been shown.
  if (CloseMarkerSet() || CurrentPage < 1 || CurrentPage > 5) return true;
  destinationCheckPending_ = false;  // no warning about the path on top of the question
  const int32_t answer = dialogs_.LangMessageDlg(lang_.LangMessage(msg::SExitSetupMessage),
                                                 DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}, 0);
  if (answer != mrYes) return false;
  // The marker lets the next query pass without asking again.
  SetCloseMarker();
  return true;
}

void TForm1::FormDestroy() {
  // Group lines hold package pointers, so they are cleared before the packages are freed.
  Choices.GroupLines.clear();
  Choices.Installed.Clear();
  MainPak.reset();
  Choices.SetupIni.reset();
  Choices.Paks.clear();
}

void TForm1::Image2Click() { services_.ShellOpen(kWebSite, kShowMaximized); }

void TForm1::HideReadyTexts() {
  ReadyTitle->SetVisible(false);
  ReadyAdvice->SetVisible(false);
}

void TForm1::SetButtonVisible(WizardButton button, bool visible) {
  switch (button) {
    case WizardButton::Previous: BtnPrevious->SetVisible(visible); break;
    case WizardButton::Finish: BtnFinish->SetVisible(visible); break;
    case WizardButton::Cancel: BtnCancel->SetVisible(visible); break;
  }
}

void TForm1::SetFinishCaption(const std::string& caption) { BtnFinish->SetStringProperty("Caption", caption); }

void TForm1::SetProgressVisible(bool visible) { Progress->SetVisible(visible); }

void TForm1::SetProgress(int32_t position, int32_t maximum) {
  Progress->SetRange(0, maximum);
  Progress->SetPosition(position);
  // Repaints at once so each step of the run shows.
  host_.Repaint();
}

void TForm1::SetStatus(const std::string& text) {
  ProgressText->SetStringProperty("Caption", text);
  host_.Repaint();
}

// Returns the checkbox captions as they currently stand, whether translated or not. An option
// outside the cases gives an empty string.
std::string TForm1::OptionCaption(InstallOption option) {
  switch (option) {
    case InstallOption::StartMenuIcons: return CheckIconStart->Caption();
    case InstallOption::DesktopIcon: return CheckIconDesktop->Caption();
    case InstallOption::AddRemoveEntry: return CheckControlPanel->Caption();
  }
  return {};
}

}  // namespace zarno
