/*
 * Checks TranslateForms, which takes the INI section named after each form and writes its entries
 * onto that form and its named controls: captions, hints, fonts, memo lines and list items, with
 * "$$" replaced by the product title and "%Section.Key" values looked up once elsewhere in the
 * table. The WizardForm fixture builds one form with French design-time texts so each test can see
 * which texts a table changes and which it leaves alone; every test goes through Translate.
 */
#include "IniLang/FormTranslation.h"

#include <gtest/gtest.h>

#include "Controls/Control.h"
#include "InstallPak/IniFile.h"

namespace zarno {
namespace {

// Only the first text, the title, shows up here, in place of "$$".
const Branding kBranding{"ZARNO 3", " Pub", "PUB"};

// A few controls of the wizard window with their design-time texts.
struct WizardForm : ::testing::Test {
  // Declared first because members start in declaration order and every Add below needs the form.
  std::unique_ptr<Control> form = MakeForm("Form1");
  Control& label1 = Add(ControlKind::Label, "Label1", "Bienvenue sur le programme d'installation de Zarno Win 3");
  Control& label2 = Add(ControlKind::Label, "Label2", "Il est vivement conseillé de quitter toutes les autres "
                                                      "applications avant de continuer.");
  Control& btnNext = Add(ControlKind::Button, "BtnNext", "&Suivant >");
  Control& btnPath = Add(ControlKind::Button, "btnPath", "...");
  Control& radio = Add(ControlKind::RadioGroup, "RadioToDo", "Vous pouvez:");
  Control& memo = Add(ControlKind::Memo, "MemoLicence", "");
  Control& combo = Add(ControlKind::ComboBox, "ComboLangue", "");
  Control& groups = Add(ControlKind::CheckListBox, "Groupes", "");
  Control& progress = Add(ControlKind::ProgressBar, "Progress", "");

  WizardForm() {
    btnPath.SetStringProperty("Hint", "Autre emplacement");
    radio.SetStrings({"Installer Zarno sur cet ordinateur", "Lire les notes d'installation",
                      "Consulter le mode d'emploi"});
    memo.SetStrings({"l0", "l1", "l2"});
    combo.SetStrings({"Anglais (EN)", "Français (FR)"});
    groups.SetStrings({"Programme"});
  }

  // Adds a named child of the form with its Caption property set, so tests can see which captions
  // a table changed.
  Control& Add(ControlKind kind, const char* name, const char* caption) {
    Control& c = form->AddControl(kind, name, form.get());
    c.SetStringProperty("Caption", caption);
    return c;
  }

  void Translate(std::string_view text) {
    IniFile table(text);
    Component* windows[] = {form.get()};
    TranslateForms(windows, &table, kBranding);
  }
};

TEST_F(WizardForm, SetsCaptionsAndHintsWithTheAmpersandRule) {
  Translate(
      "[Form1]\n"
      "Caption=$$ Setup\n"
      "BtnNext.Caption=&Next >\n"
      "BtnNext.Hint=&\n"
      "btnPath.Hint=&\n"
      "Label2.Caption=Line one*|*line two\n"
      "Progress.Caption=no such property\n"
      "NoSuchControl.Caption=ignored\n");
  // "$$" becomes the product title.
  EXPECT_EQ(form->Caption(), "ZARNO 3 Setup");
  EXPECT_EQ(btnNext.Caption(), "&Next >");
  // A hint of "&" takes the control's translated caption with the ampersand removed.
  EXPECT_EQ(btnNext.Hint(), "Next >");
  EXPECT_EQ(btnPath.Hint(), "Autre emplacement") << "\"&\" without a caption entry leaves the hint";
  EXPECT_EQ(btnPath.Caption(), "...");
  EXPECT_EQ(label2.Caption(), "Line one*|*line two") << "no line breaks in window texts";
  // An entry for a property the control lacks creates none, and entries for unknown controls are
  // dropped.
  EXPECT_EQ(progress.StringProperty("Caption"), std::nullopt);
}

TEST_F(WizardForm, ResolvesOneLevelOfReference) {
  Translate(
      "[Shared]\n"
      "Welcome=Welcome to $$\n"
      "Chain=%Shared.Welcome\n"
      "With.Dot=dotted key\n"
      "[Form1]\n"
      "Label1.Caption=%Shared.Welcome\n"
      "Label2.Caption=%Shared.Missing\n"
      "BtnNext.Caption=%Shared.Chain\n"
      "btnPath.Caption=%NoDot\n"
      "RadioToDo.Caption=%Shared.With.Dot\n");
  // A "%Section.Key" value takes that entry's text, whose "$$" is then expanded.
  EXPECT_EQ(label1.Caption(), "Welcome to ZARNO 3");
  // A missing target, or a reference without a dot, is left as written.
  EXPECT_EQ(label2.Caption(), "%Shared.Missing");
  EXPECT_EQ(btnNext.Caption(), "%Shared.Welcome") << "references are followed once";
  EXPECT_EQ(btnPath.Caption(), "%NoDot");
  // The reference splits at its first dot, so the key may itself contain dots.
  EXPECT_EQ(radio.Caption(), "dotted key");
}

TEST_F(WizardForm, EmptiesLinesWithoutKeyButKeepsItems) {
  Translate(
      "[Form1]\n"
      "MemoLicence.lines[0]=first $$\n"
      "RadioToDo.items[0]=Install\n"
      "RadioToDo.items[2]=\n"
      "ComboLangue.items[1]=French (FR)\n"
      "Groupes.items[0]=not translated\n");
  // Memo lines without an entry are emptied, while radio and combo items keep their old text even
  // for an empty value; check list items are not translated at all.
  EXPECT_EQ(memo.Strings(), (std::vector<std::string>{"first ZARNO 3", "", ""}));
  EXPECT_EQ(radio.Strings(), (std::vector<std::string>{"Install", "Lire les notes d'installation",
                                                        "Consulter le mode d'emploi"}));
  EXPECT_EQ(combo.Strings(), (std::vector<std::string>{"Anglais (EN)", "French (FR)"}));
  EXPECT_EQ(groups.Strings()[0], "Programme");
}

TEST_F(WizardForm, GivesEveryNamedFontTheAnsiCharsetEvenWithoutItsSection) {
  // A control with no name is never matched.
  Control& unnamed = form->AddControl(ControlKind::Label, "", form.get());
  Translate("[Other]\nLabel1.Caption=elsewhere\n");
  EXPECT_EQ(label1.Caption(), "Bienvenue sur le programme d'installation de Zarno Win 3");
  // Every named control, the form included, gets the ANSI charset although the table has no Form1
  // section.
  EXPECT_EQ(form->Font()->charset, kAnsiCharset);
  for (Control* c : {&label1, &label2, &btnNext, &radio, &memo, &combo, &groups})
    EXPECT_EQ(c->Font()->charset, kAnsiCharset) << c->Name();
  EXPECT_EQ(unnamed.Font()->charset, kDefaultCharset);
  EXPECT_EQ(memo.Strings(), (std::vector<std::string>{"", "", ""})) << "a memo's lines always follow the table";
}

TEST_F(WizardForm, SetsFontsFromPlainValuesAndIgnoresBadSizes) {
  Translate(
      "[Form1]\n"
      "font.name=Tahoma\n"
      "font.size=9\n"
      "Label1.Font.name=%Shared.Font\n"
      "Label1.Font.size=12\n"
      "Label2.Font.size=twelve\n"
      "BtnNext.Font.size=0x0A\n");
  EXPECT_EQ(form->Font()->name, "Tahoma");
  EXPECT_EQ(form->Font()->size, 9);
  EXPECT_EQ(label1.Font()->name, "%Shared.Font") << "font names are plain values";
  EXPECT_EQ(label1.Font()->size, 12);
  // A size that is not a number is ignored, leaving the default 8.
  EXPECT_EQ(label2.Font()->size, 8);
  // "0x0A" is read as hexadecimal, giving 10.
  EXPECT_EQ(btnNext.Font()->size, 10);
}

TEST_F(WizardForm, KeepsThePreviousLanguageWhereTheNewOneIsSilent) {
  Translate("[Form1]\nLabel2.Caption=Please close all other programs.\nLabel1.Caption=Welcome\n");
  // The second table names only Label1, so Label2 keeps the first language's text.
  Translate("[Form1]\nLabel1.Caption=Willkommen\n");
  EXPECT_EQ(label1.Caption(), "Willkommen");
  EXPECT_EQ(label2.Caption(), "Please close all other programs.");
}

TEST_F(WizardForm, NamesOwnedComponentsAfterTheirOwnerButNotARadioGroupsOwn) {
  Control& frame = form->AddControl(ControlKind::Panel, "Frame", form.get());
  Control& inner = frame.AddControl(ControlKind::Button, "Ok", &frame);
  Control& radioButton = radio.AddControl(ControlKind::Button, "Button0", &radio);
  // An owned control is found only as Owner.Name; controls owned by a radio group are skipped,
  // keeping an empty caption and the default charset.
  Translate(
      "[Form1]\n"
      "Frame.Caption=outer\n"
      "Frame.Ok.Caption=inner\n"
      "Ok.Caption=wrong\n"
      "RadioToDo.Button0.Caption=not reached\n");
  EXPECT_EQ(frame.Caption(), "outer");
  EXPECT_EQ(inner.Caption(), "inner");
  EXPECT_EQ(inner.Font()->charset, kAnsiCharset);
  EXPECT_EQ(radioButton.Caption(), "");
  EXPECT_EQ(radioButton.Font()->charset, kDefaultCharset);
}

TEST(TranslateForms, SkipsWhatIsNotAWindowAndDoesNothingWithoutTable) {
  auto form = MakeForm("Form1");
  // A plain control named Form1 is not a window and is skipped, like the null entry.
  Control label(ControlKind::Label, "Form1", nullptr, nullptr);
  Component* windows[] = {&label, nullptr, form.get()};
  // Without a table nothing changes, not even the charset.
  TranslateForms(windows, nullptr, kBranding);
  EXPECT_EQ(form->Font()->charset, kDefaultCharset);

  IniFile table("[Form1]\nCaption=Setup\n");
  TranslateForms(windows, &table, kBranding);
  EXPECT_EQ(label.Caption(), "");
  EXPECT_EQ(form->Caption(), "Setup");
}

}  // namespace
}  // namespace zarno
