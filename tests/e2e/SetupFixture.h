#pragma once
// What the scenarios start from: a display, the CDs, destinations under
// C:\E2E\ cleared before and after each case, and the wizard's road from its
// first page to the end of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstalledResult.h"
#include "Scenarios.h"
#include "Win32/ShellLinks.h"

namespace zarno::e2e {

inline constexpr char kDestRoot[] = "C:\\E2E\\";
inline constexpr char kOk[] = "OK";

class SetupE2E : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Cd(const char* variant) const { return cds_ + variant + "\\"; }
  // A destination under C:\E2E\ with nothing of an earlier installation.
  std::string Dest(const char* name);

  // Pages 1 to 5 in French, with the given collections unticked, the
  // destination typed on page 4 and the boxes of page 4 named in toggled
  // clicked; the texts of the dialogs that page 4 showed go to dialogs. Stops
  // at the first step that fails.
  static bool WalkToLastPage(Wizard& wizard, const std::vector<Collection>& untick, const std::string& dest,
                             std::vector<std::string>* dialogs = nullptr, const std::vector<const char*>& toggled = {});
  // From the last page: Finish, wait for the end, close with the OK button.
  static void RunToTheEnd(SetupProcess& setup, Wizard& wizard);
  // The whole road: walk, then run to the end.
  void Install(const std::string& cd, const std::vector<Collection>& untick, const std::string& dest,
               const std::vector<const char*>& toggled = {});
  // Walks to the last page, starts the run and presses Cancel once the
  // program's file is written; returns the leave question, or null after a
  // test failure.
  static HWND CancelDuringExtraction(Wizard& wizard, const std::string& dest);
  static ChosenInstall Chosen(const std::string& cd, const std::string& dest, const std::vector<Collection>& left);

  win32::ComApartment com_;
  const std::string cds_ = CdsFolder();
  std::vector<std::string> used_;
};

// The lines of a log after its four header lines.
std::vector<std::string> ListPart(const std::vector<std::string>& log);
bool Holds(const std::vector<std::string>& lines, const std::string& line);

}  // namespace zarno::e2e
