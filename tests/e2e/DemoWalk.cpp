#include "DemoWalk.h"

#include <cstdio>

#include "Scenarios.h"
#include "Screenshot.h"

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
    if (HWND splash = setup_.WaitForWindowOfClass("TSplashForm", 9000)) {
      Sleep(500);  // painted
      Shot(splash, "splash");
    }
    if (!Step(wizard_.WaitForStartUp(), "the wizard starts")) return 1;
    // A click closes the splash at once, as it does for a user.
    if (HWND splash = setup_.FindWindowOfClass("TSplashForm")) {
      PostMessageA(splash, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      Step(WaitUntil([&] { return !IsWindowVisible(splash); }), "the splash closes");
    }
    for (const Language& language : {Language{"DE", "&Weiter >"}, Language{"EN", "&Next >"}}) {
      if (!Step(wizard_.SelectLanguage(language.code, language.nextCaption), "language chosen")) return 1;
      if (!EveryPage(language.code)) return 1;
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
      if (page == 4) dest_ = wizard_.Text("EditPath");
      Shot("fr-page" + std::to_string(page));
    }
    wizard_.Click("BtnFinish");
    WaitUntil([&] { return wizard_.Visible("Progress"); }, 5000);
    Shot("fr-installing");
    if (!Step(wizard_.WaitForRunEnd("OK", kRunTimeoutMs), "the installation ends")) return 1;
    Shot("fr-finished");
    wizard_.Click("BtnFinish");
    Step(setup_.WaitForExit(), "the wizard closes");
    std::printf("Installed into %s, screenshots in %s\n", dest_.c_str(), shots_.c_str());
    return 0;
  }

 private:
  bool EveryPage(const std::string& code) {
    std::string lower = code;
    for (char& c : lower) c = char(c - 'A' + 'a');
    Shot(lower + "-page1");
    for (int page = 2; page <= 5; ++page) {
      if (!Step(wizard_.Next(), "next page")) return false;
      Shot(lower + "-page" + std::to_string(page));
    }
    return true;
  }

  bool Step(bool done, const char* what) {
    if (!done) std::fprintf(stderr, "demo: failed: %s; on screen:%s\n", what, setup_.DescribeWindows().c_str());
    return done;
  }

  void Shot(const std::string& name) {
    setup_.WaitForIdle();  // what the last step changed is painted
    Shot(wizard_.Handle(), name);
  }

  void Shot(HWND window, const std::string& name) {
    char file[16];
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
