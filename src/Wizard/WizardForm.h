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

  // The controls, in declaration order.
  Control *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Label1, *Label2, *BtnPrevious, *BtnNext, *BtnCancel,
      *Label3, *ComboLangue, *BtnFinish, *RadioToDo, *Label4, *MemoLicence, *Groupes, *Label5, *outLabel6,
      *Label6, *EditPath, *btnPath, *CheckIconStart, *CheckIconDesktop, *CheckControlPanel, *Label7, *Label8,
      *LabelProg, *Progress, *CheckUpdate, *Label9, *Bevel1, *Image3, *Image1, *Image2;

  // State between pages; Choices is what the installation run reads.
  InstallChoices Choices;
  std::unique_ptr<TPak> MainPak;
  int32_t CurrentPage = 0;
  std::array<bool, LanguageCodes.size() + 1> LanguageAvailable{};  // indexed 1 to 53

  // Start-up's hand-over of the packages; the group list shows their lines.
  void TakeOverPackages(std::unique_ptr<TPak> mainPak, std::vector<std::unique_ptr<TPak>> paks);
  // The window grows by delta pixels: panels stretch, buttons follow the right edge.
  void WidenBy(int32_t delta);
  // Sets the destination field's text as typing would, running EditPathChange.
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

  // Page 4: destination.
  void btnPathClick();
  void EditPathChange();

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
};

}  // namespace zarno
