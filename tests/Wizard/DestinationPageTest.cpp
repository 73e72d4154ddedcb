/*
 * Exercises the destination page through the fixture's fake services and dialog host: the browse
 * button, the low-space and existing-folder checks, checking of typed paths, and when the update
 * box is enabled. Before each test the fixture gives drives C, D and E 1000 MiB each, clears the
 * Vista flag and sets the field to the start-up proposal. Browse and Type drive the form's
 * handlers the way the window would. Answers to questions are queued in dialogHost.answers in the
 * order the questions come, and what appeared is read back from dialogHost.shown,
 * services.browseCalls and services.warningBoxes.
 */
#include <filesystem>

#include "WizardFixture.h"

namespace zarno::test {
namespace {

// 1024 × 1024 bytes; selections and free space below are built from it so that messages can be
// checked in whole Mo.
constexpr int64_t MiB = 1048576;

class DestinationPageTest : public WizardFixture {
 protected:
  DestinationPageTest() {
    // 1000 MiB is far above the 5 MiB selections the tests set, so only tests that shrink a drive
    // reach the space messages.
    for (char drive : {'C', 'D', 'E'}) services.SetDriveFreeBytes(drive, 1000 * MiB);
    services.platform.IsVista = false;
    form.SetEditPathText("C:\\Zarno3");  // as start-up proposes it
  }
  void OnPageFour() {
    // Walks pages 1 to 4 in turn, as the wizard would reach them. Change checks only run while
    // page four shows, so tests of typed or set paths start here.
    for (int page = 1; page <= 4; ++page) form.ShowPage(page);
  }
  // Types text into the field key by key, as the window reports it.
  void Type(const std::string& text) {
    for (char key : text) {
      // Appends one character and raises the change handler after each one, so the form sees every
      // partial text such as "D:" and "D:\" and not only the final path.
      form.EditPath->SetText(form.EditPath->Text() + key);
      form.EditPathChange();
    }
  }
  // Browses to folder (none: the user cancels) and returns the field's text.
  std::string Browse(std::optional<std::string> folder) {
    // The fake folder dialog returns browseAnswer; nullopt stands for a cancel, after which the
    // field must keep its text.
    services.browseAnswer = std::move(folder);
    form.btnPathClick();
    return form.EditPath->Text();
  }
};

// Setting the field from code asks nothing even when the folder exists. With no uninstall log in
// it, the update box stays disabled.
TEST_F(DestinationPageTest, StartUpsProposalIsSilent) {
  std::filesystem::create_directories(temp / "C" / "Zarno3");
  form.SetEditPathText("C:\\Zarno3");
  EXPECT_TRUE(dialogHost.shown.empty());
  EXPECT_FALSE(form.CheckUpdate->Enabled());
}

// start is the field before browsing, chosen is what the dialog returns, result is the expected
// field afterwards, and vista is the platform flag.
struct BrowseCase {
  std::string start, chosen, result;
  bool vista;
};

class BrowseTest : public DestinationPageTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, ProductFolderGoesUnderTheChosenOne) {
  const BrowseCase& c = GetParam();
  services.platform.IsVista = c.vista;
  form.SetEditPathText(c.start);
  // The product folder name is appended to the chosen folder with exactly one separator: "E:\"
  // gives "E:\Zarno3", and "D:\Apps\" gives "D:\Apps\Zarno3" without a doubled backslash. An empty
  // start field still gets the name appended.
  EXPECT_EQ(Browse(c.chosen), c.result);
  ASSERT_EQ(services.browseCalls.size(), 1u);
  EXPECT_EQ(services.browseCalls[0].title, "Répertoire d'installation des fichiers:");
  EXPECT_EQ(services.browseCalls[0].root, "");
  EXPECT_TRUE(dialogHost.shown.empty());
}

// The Vista case picks a folder outside Program Files, so it is accepted without the fallback.
INSTANTIATE_TEST_SUITE_P(
    Folders, BrowseTest,
    ::testing::Values(BrowseCase{"C:\\Zarno3", "D:\\Apps", "D:\\Apps\\Zarno3", false},
                      BrowseCase{"C:\\Zarno3", "E:\\", "E:\\Zarno3", false},
                      BrowseCase{"C:\\Zarno3", "C:\\Program Files", "C:\\Program Files\\Zarno3", false},
                      BrowseCase{"C:\\Zarno3", "D:\\Apps\\", "D:\\Apps\\Zarno3", true},
                      BrowseCase{"", "D:\\Apps", "D:\\Apps\\Zarno3", false}));

TEST_F(DestinationPageTest, BrowserOpensOnTheFolderAboveTheProposal) {
  form.SetEditPathText("C:\\Program Files\\Zarno3\\");
  EXPECT_EQ(Browse(std::nullopt), "C:\\Program Files\\Zarno3\\");
  // The dialog opens on the proposal's parent: "C:\Program Files\Zarno3\" with its trailing
  // separator gives "C:\Program Files\", and "C:\Zarno3" gives "C:\". A cancel leaves the field
  // unchanged.
  EXPECT_EQ(services.browseCalls[0].folder, "C:\\Program Files\\");
  form.SetEditPathText("C:\\Zarno3");
  Browse(std::nullopt);
  EXPECT_EQ(services.browseCalls[1].folder, "C:\\");
}

TEST_F(DestinationPageTest, ProgramFilesUnderVistaFallsBackToTheDriveRoot) {
  services.platform.IsVista = true;
  // Under Vista, a chosen Program Files folder (matched regardless of case) is replaced by its
  // drive root before the name is appended. The warning goes through services, not the dialog
  // host.
  EXPECT_EQ(Browse("D:\\PROGRAM FILES"), "D:\\Zarno3");
  ASSERT_EQ(services.warningBoxes.size(), 1u);
  EXPECT_EQ(services.warningBoxes[0].caption, "Vista/Seven UAC");
  EXPECT_EQ(services.warningBoxes[0].text,
            "Ce répertoire n'est pas accessible en écriture sous Vista/Seven.\rUtilisez plutôt un autre "
            "répertoire.\r\rThis directory is read-only under Vista.\rPlease use another directory.");
}

TEST_F(DestinationPageTest, LowSpaceNamesBothSizesAndAsks) {
  form.Choices.TotalSize = 5 * MiB;
  // The need is the selection plus a 1 MiB margin, so 6 Mo. D has 5.5 MiB, which the message shows
  // as 5 Mo.
  services.SetDriveFreeBytes('D', 5 * MiB + MiB / 2);
  // No abandons the browse, and the field keeps the previous path.
  dialogHost.answers = {mrNo};
  EXPECT_EQ(Browse("D:\\Apps"), "C:\\Zarno3");
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].caption, "Avertissement");
  EXPECT_EQ(dialogHost.shown[0].message,
            "L'installation nécessite au moins 6 Mo d'espace disque libre.\r\nLe lecteur sélectionné n'a que 5 Mo "
            "de disponible.\r\n\r\nSouhaitez-vous tout de même continuer?");
  EXPECT_EQ(dialogHost.shown[0].buttons, (std::vector<std::string>{"&Oui", "&Non"}));
  dialogHost.answers = {mrYes};
  EXPECT_EQ(Browse("D:\\Apps"), "D:\\Apps\\Zarno3");
}

TEST_F(DestinationPageTest, ExactlyTheSelectionAndOneMebibyteIsEnough) {
  form.Choices.TotalSize = 5 * MiB;
  // 6 MiB free equals the 5 MiB selection plus the 1 MiB margin and asks nothing, so equality is
  // enough.
  services.SetDriveFreeBytes('D', 6 * MiB);
  EXPECT_EQ(Browse("D:\\Apps"), "D:\\Apps\\Zarno3");
  EXPECT_TRUE(dialogHost.shown.empty());
}

TEST_F(DestinationPageTest, NoSpaceOrNoLetterAbandonsTheBrowse) {
  // 0 bytes free gives an information message with no question, and the browse is abandoned.
  services.SetDriveFreeBytes('D', 0);
  EXPECT_EQ(Browse("D:\\Apps"), "C:\\Zarno3");
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].message, "Il n'y a pas d'espace disque disponible sur ce disque.");
  EXPECT_EQ(Browse("Q:\\Apps"), "C:\\Zarno3");  // an unknown drive reports -1
  EXPECT_EQ(dialogHost.shown.size(), 2u);
  // A UNC path has no drive letter. The browse is abandoned, yet the count stays at 2, so no
  // message is shown for it.
  EXPECT_EQ(Browse("\\\\server\\share"), "C:\\Zarno3");
  EXPECT_EQ(dialogHost.shown.size(), 2u);
}

TEST_F(DestinationPageTest, ExistingFolderIsConfirmedThenWarnedAgainOnThePage) {
  // Page four must show, because the second warning below comes from the page's change check on
  // the new text.
  OnPageFour();
  std::filesystem::create_directories(temp / "D" / "Apps" / "Zarno3");
  dialogHost.answers = {mrNo};
  EXPECT_EQ(Browse("D:\\Apps"), "C:\\Zarno3");
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].caption, "Confirmation");
  EXPECT_EQ(dialogHost.shown[0].message.substr(0, 37), "Le répertoire D:\\Apps\\Zarno3 existe d");

  // mrYes answers the second confirmation (shown[1]). The field change on page four then raises an
  // OK-only warning without the question, which mrOk answers.
  dialogHost.answers = {mrYes, mrOk};
  EXPECT_EQ(Browse("D:\\Apps"), "D:\\Apps\\Zarno3");
  ASSERT_EQ(dialogHost.shown.size(), 3u);
  EXPECT_EQ(dialogHost.shown[2].caption, "Avertissement");
  EXPECT_EQ(dialogHost.shown[2].buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(dialogHost.shown[2].message.find("Souhaitez"), std::string::npos);
}

TEST_F(DestinationPageTest, ChangeChecksOnlyWhileThePageShows) {
  OnPageFour();
  form.SetEditPathText("");
  form.SetEditPathText("Q:\\");
  form.SetEditPathText("\\\\server\\share\\Zarno3");
  ASSERT_EQ(dialogHost.shown.size(), 1u);  // Q: has no space
  form.Choices.TotalSize = 5 * MiB;
  services.SetDriveFreeBytes('D', 5 * MiB + MiB / 2);
  form.SetEditPathText("D:\\Z");
  ASSERT_EQ(dialogHost.shown.size(), 2u);
  // A low-space message raised by a field change has no question part, unlike the one from
  // browsing.
  EXPECT_EQ(dialogHost.shown[1].message,
            "L'installation nécessite au moins 6 Mo d'espace disque libre.\r\nLe lecteur sélectionné n'a que 5 Mo "
            "de disponible.");
  // Page five now shows, so later changes are not checked.
  form.BtnNextClick();
  form.SetEditPathText("D:\\Y");
  EXPECT_EQ(dialogHost.shown.size(), 2u);
}

// Typing C:\Le Phare used to warn about C:\ existing, and the message box
// then took the next keys.
TEST_F(DestinationPageTest, TypedPathIsCheckedOnceTypingPauses) {
  // All 11 keys of "D:\Le Phare" restart the typing pause, which host.typingPauses counts. No
  // check runs mid-typing, so no box appears at "D:\".
  OnPageFour();
  std::filesystem::create_directories(temp / "D" / "Le Phare");
  form.SetEditPathText("");
  Type("D:\\Le Phare");
  EXPECT_TRUE(dialogHost.shown.empty());
  EXPECT_EQ(host.typingPauses, 11);
  EXPECT_EQ(form.EditPath->Text(), "D:\\Le Phare");

  // The check runs when the pause fires, and only once per typing; a second pause or leaving the
  // field adds nothing.
  form.EditPathTypingPaused();
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].message.substr(0, 30), "Le répertoire D:\\Le Phare exis");
  form.EditPathTypingPaused();
  form.EditPathExit();
  EXPECT_EQ(dialogHost.shown.size(), 1u);  // checked once, not again for the same typing
}

TEST_F(DestinationPageTest, LeavingTheFieldChecksWhatWasTyped) {
  OnPageFour();
  // Leaving the field with nothing typed checks nothing.
  form.EditPathExit();
  EXPECT_TRUE(dialogHost.shown.empty());  // nothing typed
  services.SetDriveFreeBytes('E', 0);
  form.SetEditPathText("");
  Type("E:");
  // Leaving after typing "E:" (0 bytes free) checks it, and a later pause does not check it again.
  form.EditPathExit();
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].message, "Il n'y a pas d'espace disque disponible sur ce disque.");
  form.EditPathTypingPaused();
  EXPECT_EQ(dialogHost.shown.size(), 1u);
}

TEST_F(DestinationPageTest, TypedChangeLeftUncheckedByLeavingThePageOrTheWizard) {
  std::filesystem::create_directories(temp / "D" / "Apps");
  OnPageFour();
  form.SetEditPathText("");
  Type("D:\\Apps");
  // Moving on to page five before the pause drops the pending check, because the page no longer
  // shows.
  form.BtnNextClick();
  form.EditPathTypingPaused();
  EXPECT_TRUE(dialogHost.shown.empty());  // page 5 shows

  form.BtnPreviousClick();
  // Back on page four, one typed key leaves a check pending. Cancel's question, answered No, takes
  // the focus, and the exit after it raises no second box.
  Type("\\");
  dialogHost.answers = {mrNo};
  form.BtnCancelClick();
  form.EditPathExit();  // the question took the focus
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].caption, "Confirmation");
}

// Enabling is decided on each key, not at the pause. "D:\Old" holds unInstall.log and enables the
// box; typing on to "D:\Older" disables it.
TEST_F(DestinationPageTest, EraseBoxFollowsEachTypedKeyAtOnce) {
  std::filesystem::create_directories(temp / "D" / "Old");
  WriteHostFile(temp / "D" / "Old" / "unInstall.log", Bytes("log"));
  form.SetEditPathText("");
  Type("D:\\Old");
  EXPECT_TRUE(form.CheckUpdate->Enabled());
  Type("er");
  EXPECT_FALSE(form.CheckUpdate->Enabled());
}

// Enabling follows whether the field's folder holds unInstall.log, with or without a trailing
// separator. Disabling keeps the tick.
TEST_F(DestinationPageTest, EraseBoxFollowsTheUninstallLog) {
  std::filesystem::create_directories(temp / "D" / "Old");
  WriteHostFile(temp / "D" / "Old" / "unInstall.log", Bytes("log"));
  form.CheckUpdate->SetChecked(true);
  form.SetEditPathText("D:\\Old\\");
  EXPECT_TRUE(form.CheckUpdate->Enabled());
  form.SetEditPathText("D:\\New");
  EXPECT_FALSE(form.CheckUpdate->Enabled());
  EXPECT_TRUE(form.CheckUpdate->Checked());
  // A relative name is resolved against the services' current folder, so "Old" under "D:\" finds
  // D:\Old.
  services.SetCurrentFolder("D:\\");
  form.SetEditPathText("Old");
  EXPECT_TRUE(form.CheckUpdate->Enabled());
}

}  // namespace
}  // namespace zarno::test
