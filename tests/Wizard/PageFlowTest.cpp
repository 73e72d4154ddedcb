/*
 * Checks the wizard window and its navigation: the designed controls and their defaults, widening,
 * which panels and buttons show on each of the five pages, the documents opened from page one, the
 * cancel and close questions, Finish handing the choices to the run, and what FormDestroy frees.
 * Visible encodes the state as five panel digits, a space, then Previous, Next and Finish, so
 * "00100 110" is page three showing Previous and Next.
 */
#include <filesystem>

#include "WizardFixture.h"

namespace zarno::test {
namespace {

class PageFlowTest : public WizardFixture {
 protected:
  // Which of the five panels show, and Previous, Next, Finish.
  std::string Visible() {
    std::string shown;
    for (Control* panel :
         {form.WelcomePage, form.LicencePage, form.GroupsPage, form.DestinationPage, form.ReadyPage})
      shown += panel->Visible() ? '1' : '0';
    shown += ' ';
    for (Control* button : {form.BtnPrevious, form.BtnNext, form.BtnFinish}) shown += button->Visible() ? '1' : '0';
    return shown;
  }
};

TEST_F(PageFlowTest, WindowHoldsTheDesignedControlsInDeclarationOrder) {
  const auto& components = form.Form().Components();
  // Components keep declaration order: Panel1 first, BtnPrevious eighth, Image2 last.
  ASSERT_EQ(components.size(), 35u);
  EXPECT_EQ(components.front()->Name(), "Panel1");
  EXPECT_EQ(components[7]->Name(), "BtnPrevious");
  EXPECT_EQ(components.back()->Name(), "Image2");
  EXPECT_EQ(form.Form().Name(), "Form1");
  EXPECT_EQ(form.Groupes->Parent(), form.GroupsPage);
  EXPECT_EQ(form.BtnCancel->Parent(), &form.Form());
  EXPECT_EQ(form.EditPath->Bounds(), (Bounds{48, 137, 257, 21}));
  EXPECT_EQ(form.WelcomeTitle->Font()->size, 11);  // 15 pixels
  EXPECT_EQ(form.Form().Font()->size, 8);          // 11 pixels
  // Before any ShowPage, every panel and button is hidden.
  EXPECT_EQ(Visible(), "00000 000");
  EXPECT_FALSE(form.ReadyAdvice->Visible());
  EXPECT_TRUE(form.CheckIconStart->Checked());
  EXPECT_FALSE(form.CheckIconDesktop->Checked());
  EXPECT_TRUE(form.CheckControlPanel->Checked());
  EXPECT_FALSE(form.CheckUpdate->Checked());
  EXPECT_EQ(form.RadioToDo->ItemIndex(), 0);
  EXPECT_EQ(form.btnPath->Hint(), "Autre emplacement");
}

TEST_F(PageFlowTest, WideningStretchesThePagesAndMovesTheButtons) {
  // Widening by 112 adds 112 to the window width, to the page panels' widths and to the bottom
  // buttons' left edges. The list inside a page and the side picture get fixed bounds.
  form.WidenBy(112);
  EXPECT_EQ(form.Form().Bounds().width, 632 + 112);
  EXPECT_EQ(form.WelcomePage->Bounds(), (Bounds{176, 8, 449 + 112, 361}));
  EXPECT_EQ(form.GroupsPage->Bounds(), (Bounds{180, 8, 445 + 112, 363}));
  EXPECT_EQ(form.BtnCancel->Bounds(), (Bounds{497 + 112, 374, 96, 33}));
  EXPECT_EQ(form.BtnPrevious->Bounds().left, 273 + 112);
  EXPECT_EQ(form.Groupes->Bounds(), (Bounds{24, 32, 407, 260}));
  EXPECT_EQ(form.SidePicture->Bounds(), (Bounds{8, 8, 162, 373}));
}

TEST_F(PageFlowTest, NextAndPreviousWalkThePagesWithTheirButtons) {
  form.ShowPage(1);
  EXPECT_EQ(Visible(), "10000 010");
  // Page one shows only Next, pages two to four show Previous and Next, and page five swaps Next
  // for Finish.
  const char* expected[] = {"01000 110", "00100 110", "00010 110", "00001 101"};
  for (const char* state : expected) {
    form.BtnNextClick();
    EXPECT_EQ(Visible(), state);
  }
  // Next on page five stays on page five.
  form.BtnNextClick();
  EXPECT_EQ(form.CurrentPage, 5);
  for (int page = 4; page >= 1; --page) {
    form.BtnPreviousClick();
    EXPECT_EQ(form.CurrentPage, page);
  }
  // Previous on page one stays on page one.
  form.BtnPreviousClick();
  EXPECT_EQ(Visible(), "10000 010");
}

struct SideDocumentCase {
  int32_t toDo;
  std::string code;
  std::vector<std::string> files;
  std::string opened;
};

class SideDocumentTest : public PageFlowTest, public ::testing::WithParamInterface<SideDocumentCase> {};

TEST_P(SideDocumentTest, NextOnPageOneOpensTheDocumentAndStays) {
  const SideDocumentCase& c = GetParam();
  // Writes the candidate documents into C:\CD, the folder the documents are opened from.
  for (const std::string& file : c.files) WriteHostFile(temp / "C" / "CD" / file, Bytes("x"));
  form.Choices.LanguageCode = c.code;
  form.ShowPage(1);
  form.RadioToDo->SetItemIndex(c.toDo);
  form.BtnNextClick();
  EXPECT_EQ(form.CurrentPage, 1);
  EXPECT_EQ(Visible(), "10000 010");
  // After opening the document, the choice goes back to 0 and the page stays at one.
  EXPECT_EQ(form.RadioToDo->ItemIndex(), 0);
  ASSERT_EQ(services.openedDocuments.size(), 1u);
  EXPECT_EQ(services.openedDocuments[0].program, "C:\\CD\\" + c.opened);
  EXPECT_EQ(services.openedDocuments[0].showMode, kShowMaximized);
  EXPECT_TRUE(dialogHost.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    NotesAndManual, SideDocumentTest,
    ::testing::Values(SideDocumentCase{1, "DE", {"SetupDE.txt", "SetupFR.txt"}, "SetupDE.txt"},
                      SideDocumentCase{1, "DE", {"SetupFR.txt"}, "SetupFR.txt"},
                      SideDocumentCase{1, "DE", {}, "SetupFR.txt"},
                      SideDocumentCase{2, "EN", {"Zarno3EN.pdf"}, "Zarno3EN.pdf"},
                      SideDocumentCase{2, "EN", {"Setup EN.txt"}, "Zarno3FR.pdf"}));

TEST_F(PageFlowTest, ClosingDuringLoadingAsksNothing) {
  // Before any page shows, a close is accepted without a question.
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_TRUE(dialogHost.shown.empty());
}

TEST_F(PageFlowTest, CancelAsksOnceAndNoKeepsTheWindow) {
  form.ShowPage(1);
  form.BtnNextClick();
  form.BtnNextClick();
  dialogHost.answers = {mrNo};
  // No keeps the window on page 3 and leaves the close marker unset.
  form.BtnCancelClick();
  EXPECT_FALSE(host.closed);
  EXPECT_FALSE(form.CloseMarkerSet());
  EXPECT_EQ(form.CurrentPage, 3);
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].caption, "Confirmation");
  EXPECT_EQ(dialogHost.shown[0].buttons, (std::vector<std::string>{"&Oui", "&Non"}));
  EXPECT_NE(dialogHost.shown[0].message.find("\r\n\r\nQuitter Setup?"), std::string::npos);

  dialogHost.answers = {mrYes};
  // Yes closes and sets the marker, so the close query that follows passes without a second
  // question.
  form.BtnCancelClick();
  EXPECT_TRUE(host.closed);
  EXPECT_TRUE(form.CloseMarkerSet());
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_EQ(dialogHost.shown.size(), 2u);
}

TEST_F(PageFlowTest, FinishHandsTheChoicesToTheRunAndThenCloses) {
  // A real package file on disk holding one program; only its line gets ticked.
  WritePak(temp / "C" / "CD" / "prog.pak", {{"ZARNO3.EXE", Bytes("MZ program")}});
  paks.push_back(std::make_unique<TPak>(services, "C:\\CD\\prog.pak"));
  paks.back()->FileName = "prog.pak";
  HandOver();
  form.Groupes->SetItemChecked(0, true);
  form.GroupesClickCheck(nullptr);
  form.SetEditPathText("C:\\Dest");
  form.CheckIconStart->SetChecked(false);
  form.CheckControlPanel->SetChecked(false);
  for (int page = 1; page <= 5; ++page) form.ShowPage(page);

  form.BtnFinishClick();
  EXPECT_TRUE(form.Choices.InstallStarted);
  // DestFolder gets a trailing separator, and the two cleared boxes reach the run as false.
  EXPECT_EQ(form.Choices.DestFolder, "C:\\Dest\\");
  EXPECT_FALSE(form.Choices.CreateStartMenuIcons);
  EXPECT_FALSE(form.Choices.AddRemoveEntry);
  EXPECT_TRUE(std::filesystem::exists(temp / "C" / "Dest" / "ZARNO3.EXE"));
  EXPECT_FALSE(form.BtnPrevious->Visible());
  EXPECT_FALSE(form.ReadyTitle->Visible());
  EXPECT_GT(host.repaints, 0);

  const size_t asked = dialogHost.shown.size();
  // The second Finish closes at once, because the run set the close marker.
  form.BtnFinishClick();
  EXPECT_TRUE(host.closed);
  EXPECT_EQ(dialogHost.shown.size(), asked);  // the run set the close marker at its end
}

TEST_F(PageFlowTest, DestroyFreesWhatTheWindowOwns) {
  AddMemoryPak("LOIS.pak", false, {{"LOIS.DC3", 10, "LOIS"}});
  mainPak = std::make_unique<TPak>(services, "C:\\CD\\setup.pak");
  HandOver();
  form.Choices.SetupIni = std::make_unique<IniFile>("[Fonts]\n");
  form.Choices.Installed.Add("C:\\Dest\\A");
  // FormDestroy must release the main package, the setup ini, the packages and the installed list,
  // leaving null pointers and empty containers.
  form.FormDestroy();
  EXPECT_EQ(form.MainPak, nullptr);
  EXPECT_EQ(form.Choices.SetupIni, nullptr);
  EXPECT_TRUE(form.Choices.Paks.empty());
  EXPECT_EQ(form.Choices.Installed.Count(), 0u);
}

}  // namespace
}  // namespace zarno::test
