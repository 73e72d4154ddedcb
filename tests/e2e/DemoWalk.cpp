/*
 * Drives Setup.exe through a scripted installation and removal, saving a numbered window picture
 * at each step. Run walks every page in German and English, stepping back to page 1 after each
 * language. It then installs in French with one collection unticked, keeping the page-4
 * destination in dest_. Remove answers the uninstaller's boxes and waits for it to end. Step
 * prints failures with the windows on screen, and Shot waits for the process to go idle before
 * capturing.
 */
#include "DemoWalk.h"

#include <cstdio>

#include "InstallMain/UninstallLog.h"
#include "Scenarios.h"
#include "Screenshot.h"
#include "System/Paths.h"
#include "Uninstalling.h"

namespace zarno::e2e {
namespace {

struct Language {
  const char* code;
  const char* nextCaption;
};

class DemoWalk {
 public:
  DemoWalk(const std::string& cd, const std::string& shots)
      : setup_(cd + "Setup.exe"), wizard_(setup_), shots_(shots) {}

  int Run() {
    // The splash is pictured only if it appears within 9 seconds; missing it is not a failure.
    if (HWND splash = setup_.WaitForWindowOfClass("TSplashForm", 9000)) {
      Sleep(500);  // painted
      Shot(splash, "splash");
    }
    if (!Step(wizard_.WaitForStartUp(), "the wizard starts")) return 1;
    // A click closes the splash at once, as it does for a user.
    if (HWND splash = setup_.FindWindowOfClass("TSplashForm")) {
      PostMessageA(splash, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      // A splash that stays open is reported but does not end the walk.
      Step(WaitUntil([&] { return !IsWindowVisible(splash); }), "the splash closes");
    }
    // Each language is chosen by its code and confirmed by the caption its Next button then shows.
    for (const Language& language : {Language{"DE", "&Weiter >"}, Language{"EN", "&Next >"}}) {
      if (!Step(wizard_.SelectLanguage(language.code, language.nextCaption), "language chosen")) return 1;
      if (!EveryPage(language.code)) return 1;
      // After page 5 the walk steps back four times, so the next language is chosen from page 1.
      for (int page = 4; page >= 1; --page) {
        wizard_.Click("BtnPrevious");
        if (!Step(wizard_.WaitForPage(page), "back a page")) return 1;
      }
    }
    if (!Step(wizard_.SelectLanguage("FR", kFrenchNext), "French chosen")) return 1;
    Shot("fr-page1");
    for (int page = 2; page <= 5; ++page) {
      if (!Step(wizard_.Next(), "next page")) return 1;
      if (page == 3) {
        Step(wizard_.ToggleGroupLine(kHugo.shown), "Victor Hugo unticked");
      }
      // The destination shown on page 4 is kept for the removal and the final message.
      if (page == 4) dest_ = wizard_.Text("EditPath");
      Shot("fr-page" + std::to_string(page));
    }
    wizard_.Click("BtnFinish");
    // The wait's result is ignored; the picture is taken either way.
    WaitUntil([&] { return wizard_.Visible("Progress"); }, 5000);
    Shot("fr-installing");
    if (!Step(wizard_.WaitForRunEnd("OK", kRunTimeoutMs), "the installation ends")) return 1;
    Shot("fr-finished");
    // On the run's end the Finish button closes the wizard.
    wizard_.Click("BtnFinish");
    Step(setup_.WaitForExit(), "the wizard closes");
    std::printf("Installed into %s\n", dest_.c_str());
    if (!Remove()) return 1;
    std::printf("Screenshots in %s\n", shots_.c_str());
    return 0;
  }

 private:
  // "Remove" in Add/Remove Programs: its command line, the question answered
  // Yes, the closing message. The log goes beside the pictures first, to be
  // shown as the uninstaller found it.
  bool Remove() {
    // The log is copied before the uninstaller can delete it, and FALSE lets the copy overwrite an
    // earlier one. The copy's result is not checked.
    CopyFileA((WithTrailingBackslash(dest_) + kUninstallLogName).c_str(), (shots_ + kUninstallLogName).c_str(), FALSE);
    const CommandLine command = RemoveCommand();
    std::printf("Removing with %s\n", command.text.c_str());
    SetupProcess uninstall(command);
    const ShownBox question = WaitForBox(uninstall);
    // The three-argument Step lists the uninstaller's windows rather than the wizard's on failure.
    if (!Step(question.handle != nullptr, "the uninstaller asks", uninstall)) return false;
    Shot(uninstall, question.handle, "uninstall-question");
    if (!Step(Press(question, IDYES), "Yes pressed", uninstall)) return false;
    const ShownBox closing = WaitForBox(uninstall);
    if (!Step(closing.handle != nullptr, "the uninstaller says how it went", uninstall)) return false;
    Shot(uninstall, closing.handle, "uninstall-done");
    // The press is not checked; the exit wait decides the outcome.
    Press(closing, IDOK);
    return Step(uninstall.WaitForExit(), "the uninstaller ends", uninstall);
  }

  bool EveryPage(const std::string& code) {
    std::string lower = code;
    // Lower-cases by offset, which is correct only for upper-case ASCII codes such as "DE".
    for (char& c : lower) c = char(c - 'A' + 'a');
    Shot(lower + "-page1");
    for (int page = 2; page <= 5; ++page) {
      if (!Step(wizard_.Next(), "next page")) return false;
      Shot(lower + "-page" + std::to_string(page));
    }
    return true;
  }

  bool Step(bool done, const char* what) { return Step(done, what, setup_); }

  static bool Step(bool done, const char* what, const SetupProcess& process) {
    if (!done) std::fprintf(stderr, "demo: failed: %s; on screen:%s\n", what, process.DescribeWindows().c_str());
    return done;
  }

  void Shot(const std::string& name) { Shot(setup_, wizard_.Handle(), name); }

  void Shot(const SetupProcess& process, HWND window, const std::string& name) {
    process.WaitForIdle();  // what the last step changed is painted
    Shot(window, name);
  }

  void Shot(HWND window, const std::string& name) {
    char file[16];
    // Prefixes "01-", "02-" and so on, so the pictures sort in the order they were taken.
    std::snprintf(file, sizeof file, "%02d-", ++count_);
    const std::string path = shots_ + file + name + ".bmp";
    if (SaveWindowShot(window, path))
      std::printf("  %s\n", path.c_str());
    else
      std::fprintf(stderr, "demo: cannot save %s\n", path.c_str());
  }

  SetupProcess setup_;
  Wizard wizard_;
  std::string shots_;
  std::string dest_;
  int count_ = 0;
};

}  // namespace

int RunDemoWalk(const std::string& cd, const std::string& shots) { return DemoWalk(cd, shots).Run(); }

}  // namespace zarno::e2e
