#include "Setup/StartUp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno::test {
namespace {

constexpr uint16_t kFrench = 12, kGerman = 7, kJapanese = 17;

class NoDialogs : public DialogHost, public TextMeasurer {
 public:
  TextSize ScreenSize() override { return {1024, 768}; }
  TextSize FrameSize() override { return {6, 25}; }
  std::string ApplicationTitle() override { return "Setup"; }
  bool RightToLeft() override { return false; }
  int32_t ShowModal(MessageDialog&) override { return ++shown, mrYes; }
  void Beep() override {}
  void SetClipboardText(const std::string&) override {}
  TextSize SingleLine(std::string_view text) override { return {int32_t(text.size()) * 6, 13}; }
  TextSize Wrapped(std::string_view text, int32_t) override { return {int32_t(text.size()) * 6, 13}; }
  int shown = 0;
};

class RecordingHost : public WizardHost {
 public:
  void ProcessMessages() override { ++pumps; }
  void Repaint() override {}
  void Close() override { closeAsked = true; }
  int pumps = 0;
  bool closeAsked = false;
};

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    std::filesystem::create_directories(temp / "C" / "CD");
    services.MapDrive('C', temp / "C");
    services.SetProgramPath("C:\\CD\\Setup.exe");
    services.platform.IsVista = false;
  }
  void LayOutCd(const std::vector<std::string>& messageFiles) {
    std::vector<TestEntry> main{{"SETUP.INI", Bytes("[Fonts]\r\nARIALN.TTF=Arial Narrow\r\n")}};
    for (const std::string& name : messageFiles) main.push_back({name, Bytes("[Messages]\r\nsSize=%d\r\n")});
    WritePak(temp / "C" / "CD" / "setup.pak", main);
    WritePak(temp / "C" / "CD" / "prog.pak", {{"ZARNO3.EXE", Bytes("MZ")}});
    WritePak(temp / "C" / "CD" / "lois.pak", {Collection("LOIS.DC3", "Lois", "FR", "LOIS")});
  }
  bool Start(uint16_t language) { return StartUp(form, services, lang, host, {language, "C:\\Program Files\\"}); }

  TempFolder temp;
  HostServices services;
  Localisation lang;
  NoDialogs dialogHost;
  MessageDialogs dialogs{lang, dialogHost, dialogHost};
  RecordingHost host;
  TForm1 form{services, lang, dialogs, host};
};

TEST_F(StartUpTest, PreparesPageOneInTheSystemsLanguage) {
  LayOutCd({"FR.MSG", "EN.MSG", "DE.MSG"});
  ASSERT_TRUE(Start(kGerman));
  EXPECT_EQ(form.Choices.LanguageCode, "DE");
  EXPECT_EQ(form.Choices.SourceFolder, "C:\\CD\\");
  EXPECT_NE(form.Choices.SetupIni, nullptr);
  EXPECT_EQ(form.CurrentPage, 1);
  EXPECT_TRUE(form.Panel1->Visible());
  EXPECT_FALSE(form.Panel5->Visible());
  EXPECT_FALSE(form.Progress->Visible());
  EXPECT_TRUE(form.Label8->Visible());
  EXPECT_TRUE(form.BtnCancel->Visible());
  EXPECT_EQ(form.Label7->Caption(), "ZARNO 3...");
  EXPECT_EQ(form.EditPath->Text(), "C:\\Program Files\\Zarno3");
  EXPECT_EQ(form.Groupes->Strings(), (std::vector<std::string>{"lois:", "    Lois", "prog"}));
  EXPECT_TRUE(form.Groupes->ItemChecked(0) && form.Groupes->ItemChecked(1) && form.Groupes->ItemChecked(2));
  EXPECT_EQ(form.outLabel6->Caption(), "0");  // the German file's size line
  EXPECT_GT(host.pumps, 0);
}

TEST_F(StartUpTest, LanguageRules) {
  LayOutCd({"FR.MSG", "BR.MSG", "EN.MSG"});
  ASSERT_TRUE(Start(kFrench));
  EXPECT_EQ(form.Choices.LanguageCode, "BR");  // the last file of the system's language decides
  EXPECT_TRUE(form.LanguageAvailable[19] && form.LanguageAvailable[4] && form.LanguageAvailable[15]);
  EXPECT_FALSE(form.LanguageAvailable[13]);

  TForm1 other{services, lang, dialogs, host};
  ASSERT_TRUE(StartUp(other, services, lang, host, {kJapanese, "C:\\Program Files"}));
  EXPECT_EQ(other.Choices.LanguageCode, "EN");
}

TEST_F(StartUpTest, VistaProposesTheDriveRoot) {
  LayOutCd({"FR.MSG"});
  services.platform.IsVista = true;
  ASSERT_TRUE(Start(kFrench));
  EXPECT_EQ(form.EditPath->Text(), "C:\\Zarno3");
}

TEST_F(StartUpTest, WithoutAMainPackageTheWindowCloses) {
  EXPECT_FALSE(Start(kFrench));
  EXPECT_TRUE(host.closeAsked);
  EXPECT_TRUE(form.CloseMarkerSet());
  EXPECT_EQ(services.ErrorBoxes.size(), 1u);
  EXPECT_EQ(form.CurrentPage, 0);
}

}  // namespace
}  // namespace zarno::test
