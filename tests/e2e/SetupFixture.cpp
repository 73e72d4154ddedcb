/*
 * Gives each test case a display check, a CD folder, and destinations under kDestRoot that are
 * removed before they are handed out and again in TearDown through used_. WalkToLastPage drives
 * the wizard one page at a time and reports each failed step with the windows on screen. Install
 * and CancelDuringExtraction build on it, and RunToTheEnd takes a walked wizard through Finish to
 * the process exit.
 */
#include "SetupFixture.h"

#include <algorithm>
#include <cstdlib>

namespace zarno::e2e {

void SetupE2E::SetUp() {
  // Skipped rather than failed, since Wine can show no wizard without an X display.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the wizard needs a screen";
  ASSERT_FALSE(cds_.empty()) << "ZARNO_E2E_CDS names no folder of demo CDs";
  // The result is ignored because the root may already exist.
  CreateDirectoryA(kDestRoot, nullptr);
}

void SetupE2E::TearDown() {
  for (const std::string& dest : used_) RemoveInstallation(dest);
}

std::string SetupE2E::Dest(const char* name) {
  const std::string dest = std::string(kDestRoot) + name + "\\";
  // The destination is cleared here as well as in TearDown, so files left by earlier runs cannot
  // affect the case.
  RemoveInstallation(dest);
  used_.push_back(dest);
  return dest;
}

bool SetupE2E::WalkToLastPage(Wizard& wizard, const std::vector<Collection>& untick, const std::string& dest,
                              std::vector<std::string>* dialogs, const std::vector<const char*>& toggled) {
  // Returns the result unchanged so that steps chain with || and &&. A false step records a
  // non-fatal failure together with the visible windows.
  const auto step = [&](bool done, const std::string& what) {
    if (!done) ADD_FAILURE() << what << "; on screen:" << wizard.Process().DescribeWindows();
    return done;
  };
  // SelectLanguage succeeds only once the Next button shows the French caption, which confirms
  // that the language switch took effect.
  if (!step(wizard.WaitForStartUp(), "no page 1") || !step(wizard.SelectLanguage("FR", kFrenchNext), "no French") ||
      !step(wizard.Next(), "no page 2") || !step(wizard.Next(), "no page 3"))
    return false;
  for (const Collection& collection : untick)
    if (!step(wizard.ToggleGroupLine(collection.shown), std::string(collection.shown) + " not listed")) return false;
  if (!step(wizard.Next(), "no page 4")) return false;
  // The trailing backslash is dropped before typing, so "C:\E2E\a\" is entered as "C:\E2E\a".
  const std::vector<std::string> shown = wizard.SetDestination(dest.substr(0, dest.size() - 1));
  if (dialogs) *dialogs = shown;
  for (const char* box : toggled) {
    if (!step(IsWindowEnabled(wizard.Control(box)), std::string(box) + " is disabled")) return false;
    const bool was = wizard.Checked(box);
    wizard.Click(box);
    // Click only posts the message, so the box state is polled until it differs from its state
    // before the click.
    if (!step(WaitUntil([&] { return wizard.Checked(box) != was; }), std::string(box) + " does not change")) return false;
  }
  return step(wizard.Next(), "no page 5") && step(wizard.Visible("BtnFinish"), "no Finish button");
}

void SetupE2E::Install(const std::string& cd, const std::vector<Collection>& untick, const std::string& dest,
                       const std::vector<const char*>& toggled) {
  SetupProcess setup(cd + "Setup.exe");
  Wizard wizard(setup);
  ASSERT_TRUE(WalkToLastPage(wizard, untick, dest, nullptr, toggled));
  RunToTheEnd(setup, wizard);
}

void SetupE2E::RunToTheEnd(SetupProcess& setup, Wizard& wizard) {
  // The run has ended when Finish carries kOk and Cancel is hidden. A second click on Finish must
  // then close the wizard with exit code 0.
  ASSERT_TRUE(wizard.FinishAndWait(kOk, kRunTimeoutMs)) << "the run did not end:" << setup.DescribeWindows();
  wizard.Click("BtnFinish");
  ASSERT_TRUE(setup.WaitForExit(kEndTimeoutMs)) << "Finish after the run did not close the wizard";
  EXPECT_EQ(setup.ExitCode(), 0u);
}

HWND SetupE2E::CancelDuringExtraction(Wizard& wizard, const std::string& dest) {
  if (!WalkToLastPage(wizard, {}, dest)) return nullptr;
  wizard.Click("BtnFinish");
  // The program's file appearing in the destination shows that extraction is under way, so Cancel
  // lands in the middle of the run.
  if (!WaitUntil([&] { return FileExists(dest + "ZARNO3.EXE"); })) {
    ADD_FAILURE() << "extraction did not start";
    return nullptr;
  }
  wizard.Click("BtnCancel");
  HWND question = WaitForMessageForm(wizard.Process());
  if (!question) ADD_FAILURE() << "no leave question:" << wizard.Process().DescribeWindows();
  return question;
}

ChosenInstall SetupE2E::Chosen(const std::string& cd, const std::string& dest, const std::vector<Collection>& left) {
  ChosenInstall chosen{cd, dest, {}};
  // Left-out collections are recorded by file base name, so kHugo adds "HUGO".
  for (const Collection& c : left) chosen.leftOut.insert(c.base);
  return chosen;
}

std::vector<std::string> ListPart(const std::vector<std::string>& log) {
  // A log of four lines or fewer gives an empty list.
  return log.size() > 4 ? std::vector<std::string>(log.begin() + 4, log.end()) : std::vector<std::string>{};
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace zarno::e2e
