#pragma once
// The wizard window: its controls on the portable control model, the state it
// carries between pages, the page flow and the handlers of the four
// selection pages. The window system realizes the controls and calls the
// handlers; the Finish button hands over to the installation run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Controls/Control.h"
#include "IniLang/LanguageCodes.h"
#include "IniLang/Localisation.h"
#include "IniLang/MessageDialog.h"
#include "InstallMain/InstallChoices.h"
#include "InstallMain/InstallWindow.h"
#include "InstallMain/Installation.h"
#include "System/SystemServices.h"
#include "Wizard/WizardHost.h"

namespace zarno {

// Bytes required beyond the selection on the destination drive.
inline constexpr int64_t kSpaceHeadroom = 1048576;
inline constexpr char kProductFolder[] = "Zarno3";
inline constexpr char kWebSite[] = "http://www.zarno.example/";

enum class DiskSpace : uint8_t { None, Low, Enough };
// No space when free <= 0, low when free < total + 1 MiB.
DiskSpace DiskSpaceCheck(int64_t freeBytes, int64_t totalBytes);

// The size line's number: mebibytes rounded up, except that less than 1024
// bytes beyond a whole mebibyte are dropped.
int64_t SizeLineMebibytes(int64_t bytes);

class TForm1 : public InstallWindow {
 public:
  TForm1(SystemServices& services, Localisation& localisation, MessageDialogs& dialogs, WizardHost& host);
  ~TForm1() override;

  Control& Form() { return *form_; }
  const Control& Form() const { return *form_; }

  // The controls, in declaration order (the design table names them as the
  // language files do).
  Control *WelcomePage, *LicencePage, *GroupsPage, *DestinationPage, *ReadyPage;
  Control *WelcomeTitle, *CloseOthersAdvice;
  Control *BtnPrevious, *BtnNext, *BtnCancel;
  Control *LanguagePrompt, *ComboLangue;
  Control *BtnFinish;
  Control *RadioToDo, *LicenceAdvice, *MemoLicence, *Groupes, *GroupsPrompt, *SizeLine;
  Control *DestinationPrompt, *EditPath, *btnPath, *CheckIconStart, *CheckIconDesktop, *CheckControlPanel;
  Control *ReadyTitle, *ReadyAdvice, *ProgressText, *Progress;
  Control *CheckUpdate, *GroupDescription, *WelcomeSeparator, *EditionPicture, *SidePicture, *WebLogo;

  // State between pages; Choices is what the installation run reads.
  InstallChoices Choices;
  std::unique_ptr<TPak> MainPak;
  int32_t CurrentPage = 0;
  std::array<bool, LanguageCodes.size() + 1> LanguageAvailable{};  // indexed 1 to 53

  // Start-up's hand-over of the packages; the group list shows their lines.
  void TakeOverPackages(std::unique_ptr<TPak> mainPak, std::vector<std::unique_ptr<TPak>> paks);
  // The window grows by delta pixels: panels stretch, buttons follow the right edge.
  void WidenBy(int32_t delta);
  // The program sets the destination field's text: the erase box and the
  // warnings follow at once.
  void SetEditPathText(std::string text);

  // Page flow.
  void ShowPage(int32_t page);
  void BtnNextClick();
  void BtnPreviousClick();
  void BtnCancelClick();
  void BtnFinishClick();
  // Whether the window may close now.
  bool FormCloseQuery();
  void FormDestroy();
  void Image2Click();

  // Page 1 and 2: languages and licence.
  void FillLanguageList();
  void ComboLangueChange();
  void LoadLicenceText();

  // Page 3: groups. sender is the list when the user toggled its current
  // line, null for a full re-evaluation.
  void GroupesClickCheck(const Control* sender);
  void GroupesClick();
  bool IsItemLine(size_t line) const;

  // Page 4: destination. A typed change enables the erase box at once; the
  // warnings wait until typing pauses or the field loses the focus, so that
  // a path half typed raises none and no key goes to a message box.
  void btnPathClick();
  void EditPathChange();
  void EditPathExit();
  void EditPathTypingPaused();

  // The installation run's view of the window.
  void HideReadyTexts() override;
  void SetButtonVisible(WizardButton button, bool visible) override;
  void SetFinishCaption(const std::string& caption) override;
  void SetProgressVisible(bool visible) override;
  void SetProgress(int32_t position, int32_t maximum) override;
  void SetStatus(const std::string& text) override;
  std::string OptionCaption(InstallOption option) override;
  void ProcessMessages() override { host_.ProcessMessages(); }
  bool CloseMarkerSet() override { return closeMarker_; }
  void SetCloseMarker() override { closeMarker_ = true; }
  void Close() override { host_.Close(); }

 private:
  void CreateControls();
  bool OpenSideDocument(const std::string& prefix, const std::string& extension);
  Control* PagePanel(int32_t page) const;
  void ApplyTickRule(size_t line, bool fullEvaluation);
  size_t HeaderOf(size_t line) const;
  std::vector<size_t> ItemsOf(size_t header) const;
  void TakeTicks();
  void HandOverChoices();
  std::string ExpandPath(const std::string& path);
  void UpdateEraseBox();
  void CheckDestination();
  int32_t Warn(const std::string& text, DialogKind kind, bool question);

  SystemServices& services_;
  Localisation& lang_;
  MessageDialogs& dialogs_;
  WizardHost& host_;
  std::unique_ptr<Control> form_;
  Installation installation_;
  // Set once leaving needs no question: the user confirmed it, or the run
  // has ended. While the run extracts, it is the request to stop and undo.
  bool closeMarker_ = false;
  bool destinationCheckPending_ = false;  // typed, not yet checked
};

}  // namespace zarno
