#pragma once
// A wizard window over the host services: drive C: holds the packages in
// C:\CD\, drives D: and E: are empty folders; dialogs are answered from a
// queue and recorded, the window system is a fake.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "System/HostServices.h"
#include "Wizard/WizardForm.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno::test {

struct ShownDialog {
  std::string caption, message;
  std::vector<std::string> buttons;
};

class FakeDialogHost : public DialogHost, public TextMeasurer {
 public:
  TextSize ScreenSize() override { return {1024, 768}; }
  TextSize FrameSize() override { return {6, 25}; }
  std::string ApplicationTitle() override { return "Setup"; }
  bool RightToLeft() override { return false; }
  int32_t ShowModal(MessageDialog& dialog) override;
  void Beep() override {}
  void SetClipboardText(const std::string&) override {}
  TextSize SingleLine(std::string_view text) override { return {int32_t(text.size()) * 6, 13}; }
  TextSize Wrapped(std::string_view text, int32_t) override { return {int32_t(text.size()) * 6, 13}; }

  std::deque<int32_t> answers;  // empty: the first button
  std::vector<ShownDialog> shown;
};

class FakeWizardHost : public WizardHost {
 public:
  void ProcessMessages() override { ++pumps; }
  void Repaint() override { ++repaints; }
  void Close() override;
  void ShowHourglass(bool) override {}
  void StartTypingPause() override { ++typingPauses; }

  TForm1* form = nullptr;
  int pumps = 0, repaints = 0, typingPauses = 0;
  bool closed = false;
};

class WizardFixture : public ::testing::Test {
 protected:
  WizardFixture();

  // A package of entries that exist only in memory: name and stored size;
  // ".DC3" entries name their index in FullTextName, ".FUL" entries are indexes.
  struct MemoryEntry {
    std::string name;
    int32_t size = 0;
    std::string fullText = {};
    std::string info = {};
  };
  TPak& AddMemoryPak(const std::string& fileName, bool hasProgram, const std::vector<MemoryEntry>& entries);
  // Hands the packages to the window as start-up does.
  void HandOver();
  // The main package with the message files of these codes ("FR" gets no
  // text, the others their own "sLangues" and window keys).
  void WriteMainPak(const std::vector<std::pair<std::string, std::string>>& messageFiles);
  // As start-up ends: page 1, then the language of LanguageCode.
  void FinishStartUp();
  void Toggle(size_t line);
  std::vector<bool> Ticks() const;
  std::string HostFolder(const std::string& windowsPath);

  TempFolder temp;
  HostServices services;
  Localisation lang;
  FakeDialogHost dialogHost;
  MessageDialogs dialogs{lang, dialogHost, dialogHost};
  FakeWizardHost host;
  TForm1 form{services, lang, dialogs, host};
  std::vector<std::unique_ptr<TPak>> paks;
  std::unique_ptr<TPak> mainPak;
};

}  // namespace zarno::test
