#pragma once
// An installation over the host services: drive C: is a temporary folder
// holding the packages in C:\CD\, the Start menu, the desktop and the Fonts
// folder; the wizard window is a fake that records what the run showed.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "InstallMain/Installation.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno::test {

class FakeWindow : public InstallWindow {
 public:
  void HideReadyTexts() override { readyTextsShown = false; }
  void SetButtonVisible(WizardButton button, bool visible) override { buttons[button] = visible; }
  void SetFinishCaption(const std::string& caption) override { finishCaption = caption; }
  void SetProgressVisible(bool visible) override { progressVisible = visible; }
  void SetProgress(int32_t position, int32_t maximum) override;
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  std::string OptionCaption(InstallOption option) override;
  void ProcessMessages() override;
  bool CloseMarkerSet() override { return closeMarker; }
  void SetCloseMarker() override { closeMarker = true; }
  void Close() override { closeRequested = true; }

  bool readyTextsShown = true;
  std::map<WizardButton, bool> buttons{
      {WizardButton::Previous, true}, {WizardButton::Finish, true}, {WizardButton::Cancel, true}};
  std::string finishCaption = "&Terminer";
  bool progressVisible = false;
  int32_t progressMaximum = 100;
  std::vector<int32_t> positions;
  std::vector<std::string> statuses;
  int pumps = 0;
  bool closeMarker = false;
  bool closeRequested = false;
  // Runs at every message pump, as the user's actions would.
  std::function<void(FakeWindow&)> onPump;
};

class RunFixture : public ::testing::Test {
 protected:
  RunFixture();

  // Writes the package into C:\CD\ and opens it as start-up does.
  TPak& AddPak(const std::string& name, const std::vector<TestEntry>& entries);
  // The group list as start-up fills it, every line ticked.
  void FillGroupLines();
  void Untick(const std::string& itemTitle);
  void Finish();

  std::filesystem::path Host(const std::string& path) const { return services.HostPath(path); }
  std::filesystem::path DestFile(const std::string& name) const { return Host(kDest + name); }
  std::vector<std::string> LogLines();

  static inline const std::string kDest = "C:\\Program Files\\Zarno3\\";
  TempFolder temp;
  HostServices services;
  Localisation lang;
  FakeWindow window;
  InstallChoices choices;
};

// A text entry that the package stores compressed.
TestEntry TextEntry(const std::string& name, size_t size, unsigned seed = 1);

}  // namespace zarno::test
