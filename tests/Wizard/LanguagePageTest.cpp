/*
 * Checks the language page: how the combo lists the languages in the main package and selects the
 * current one, how choosing one retranslates the window, ticks every group again and reloads the
 * licence, and what happens when the system's language has no entry. kEnglish is a small
 * translation whose sLangues list gives language names by position, and whose SExitSetupMessage
 * and captions replace the French ones. WithGroups adds a program package and two collections so
 * that ticks and the size line can be checked.
 */
#include <algorithm>

#include "WizardFixture.h"

namespace zarno::test {
namespace {

// Names are taken by position in sLangues, not by code: english is the 15th name and french the
// 19th, which gives "English (EN)" and "French (FR)".
const std::string kEnglish =
    "[Messages]\r\n"
    "sLangues=hebrew,greek,latin,breton,bosnian,catalan,corsican,czech,coptic,slavonic,welsh,danish,german,arabic,"
    "english,spanish,persian,finnish,french\r\n"
    "SExitSetupMessage=Setup will end early.*|*Quit Setup?\r\n"
    "[Form1]\r\nBtnNext.Caption=&Next >\r\nLabel3.Caption=Choose your language:\r\n";

class LanguagePageTest : public WizardFixture {
 protected:
  void WithGroups() {
    AddMemoryPak("PROG.pak", true, {{"ZARNO3.EXE", 100}});
    AddMemoryPak("LOIS.pak", false, {{"LOIS.DC3", 1000, "LOIS"}, {"CODE.DC3", 2000, "CODE"}});
  }
};

TEST_F(LanguagePageTest, ListShowsAvailableLanguagesInTableOrderAndSelectsTheCurrentOne) {
  WriteMainPak({{"FR", ""}, {"EN", kEnglish}});
  HandOver();
  form.Choices.LanguageCode = "FR";
  form.ShowPage(1);
  // Names come in the current language, capitalised and followed by the code, with EN before FR as
  // in the table. FR's line is index 1.
  EXPECT_EQ(form.ComboLangue->Strings(), (std::vector<std::string>{"Anglais (EN)", "Français (FR)"}));
  EXPECT_EQ(form.ComboLangue->ItemIndex(), 1);
}

TEST_F(LanguagePageTest, ChoosingALanguageTranslatesTheWindowAndRebuildsThePage) {
  WriteMainPak({{"FR", ""}, {"EN", kEnglish}});
  WithGroups();
  HandOver();
  form.Choices.LanguageCode = "FR";
  FinishStartUp();
  EXPECT_EQ(form.BtnNext->Caption(), "&Suivant >");

  form.ComboLangue->SetItemIndex(0);
  form.ComboLangueChange();
  EXPECT_EQ(form.Choices.LanguageCode, "EN");
  // The captions now come from EN's [Form1] section, the list is rebuilt in English, and the page
  // stays at 1.
  EXPECT_EQ(form.BtnNext->Caption(), "&Next >");
  EXPECT_EQ(form.ComboLangue->Strings(), (std::vector<std::string>{"English (EN)", "French (FR)"}));
  EXPECT_EQ(form.ComboLangue->ItemIndex(), 0);
  EXPECT_EQ(form.CurrentPage, 1);

  // Previous from page 2 rebuilds the list with the chosen language selected.
  form.BtnNextClick();
  form.BtnPreviousClick();
  EXPECT_EQ(form.ComboLangue->ItemIndex(), 0);
  form.BtnCancelClick();
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  // "*|*" in the message becomes CRLF.
  EXPECT_EQ(dialogHost.shown[0].message, "Setup will end early.\r\nQuit Setup?");
}

TEST_F(LanguagePageTest, ChangingTheLanguageTicksEveryGroupAgain) {
  WriteMainPak({{"FR", ""}, {"EN", kEnglish}});
  WithGroups();
  HandOver();
  form.Choices.LanguageCode = "FR";
  FinishStartUp();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true}));
  Toggle(1);
  // Unticking the LOIS header unticks both of its collections.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false}));
  form.ComboLangue->SetItemIndex(0);
  form.ComboLangueChange();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true}));
  // 100 + 1000 + 2000 = 3100 bytes, at least 1024, so 1Mo.
  EXPECT_EQ(form.SizeLine->Caption(), "Taille disque totale: 1Mo");
}

TEST_F(LanguagePageTest, WithoutTheSystemsLanguageNothingIsLoadedOrTicked) {
  WriteMainPak({{"FR", ""}});
  WithGroups();
  HandOver();
  form.Choices.LanguageCode = "DE";
  FinishStartUp();
  EXPECT_EQ(form.ComboLangue->Strings(), (std::vector<std::string>{"Français (FR)"}));
  // DE has no entry: no line is selected, the code stays DE, nothing is ticked and the size
  // caption is empty.
  EXPECT_EQ(form.ComboLangue->ItemIndex(), -1);
  EXPECT_EQ(form.Choices.LanguageCode, "DE");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(form.SizeLine->Caption(), "");

  form.ComboLangue->SetItemIndex(0);
  form.ComboLangueChange();
  EXPECT_EQ(form.Choices.LanguageCode, "FR");
  // Choosing a listed language loads it and ticks every group.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(LanguagePageTest, TranslatedNamesShortListsAccentsAndParentheses) {
  WriteMainPak({{"FR", ""},
                {"DE", ""},
                {"ES", "[Messages]\r\nsLangues=h,g,l,b,bs,c,co,t,cp,s,ga,d,deutsch(de),a,e,ésp,p,fi\r\n"}});
  HandOver();
  form.Choices.LanguageCode = "ES";
  FinishStartUp();
  EXPECT_EQ(form.ComboLangue->Strings(),
            (std::vector<std::string>{"Deutsch(de) (DE)", "ésp (ES)", " (FR)"}));
  EXPECT_EQ(form.ComboLangue->ItemIndex(), 1);

  form.ComboLangue->SetItemIndex(0);  // its name holds "(": the line is unusable
  form.ComboLangueChange();
  EXPECT_EQ(form.Choices.LanguageCode, "ES");

  // FR's line, though it has no name, is usable and reloads the names in French.
  form.ComboLangue->SetItemIndex(2);
  form.ComboLangueChange();
  EXPECT_EQ(form.Choices.LanguageCode, "FR");
  EXPECT_EQ(form.ComboLangue->Strings(),
            (std::vector<std::string>{"Allemand (DE)", "Espagnol (ES)", "Français (FR)"}));
}

TEST_F(LanguagePageTest, LicenceIsReloadedOnEveryVisitToPageTwo) {
  // "$$" becomes the product name and "*|*" splits lines.
  WriteMainPak({{"FR", ""}, {"EN", "[Messages]\r\nsLicence=Licence*|*for $$\r\n"}});
  HandOver();
  form.Choices.LanguageCode = "FR";
  FinishStartUp();
  form.BtnNextClick();
  const std::vector<std::string> french = form.MemoLicence->Strings();
  EXPECT_NE(std::find(french.begin(), french.end(), " Éditions Lunaret"), french.end());
  EXPECT_NE(form.MemoLicence->Text().find("logiciel ZARNO 3 vaut"), std::string::npos);
  EXPECT_EQ(form.MemoLicence->Text().find("*|*"), std::string::npos);

  // The English licence shows only after page 2 is left and visited again.
  form.BtnPreviousClick();
  form.ComboLangue->SetItemIndex(0);
  form.ComboLangueChange();
  form.BtnNextClick();
  EXPECT_EQ(form.MemoLicence->Strings(), (std::vector<std::string>{"Licence", "for ZARNO 3"}));
}

}  // namespace
}  // namespace zarno::test
