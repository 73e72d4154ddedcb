/*
 * Drives the uninstaller as a user meets it: the command comes from the registry entry or from a
 * shortcut's target, the process runs through SetupProcess, and its system message boxes are
 * found, read, checked for being uncovered and pressed. RemoveAnsweringYes chains these steps for
 * the question and the closing box. StillPresent checks a removal log's lines against the file
 * system and the registry.
 */
#include "Uninstalling.h"

#include <gtest/gtest.h>

#include "InstalledResult.h"
#include "WizardDriver.h"

namespace zarno::e2e {
namespace {

// Index of the first line that StillPresent checks; the lines before it are skipped.
constexpr size_t kKeyLine = 3;

// A line with no drive path such as "C:\" is taken to be a registry key.
bool IsKeyLine(const std::string& line) { return line.find(":\\") == std::string::npos; }

}  // namespace

CommandLine RemoveCommand() { return {RegistryText(kUninstallKeyPath, "UninstallString")}; }

// Quoted so that a target path with spaces forms a single program name.
CommandLine ShortcutCommand(const std::string& linkFile) { return {"\"" + LinkTarget(linkFile) + "\""}; }

ShownBox WaitForBox(const SetupProcess& process) {
  ShownBox box;
  box.handle = process.WaitForWindowOfClass(kSystemDialogClass);
  if (box.handle) {
    box.caption = TextOf(box.handle);
    box.text = MessageBoxText(box.handle);
  }
  return box;
}

bool ShownInFront(const ShownBox& box, int buttonId) {
  HWND button = box.handle ? GetDlgItem(box.handle, buttonId) : nullptr;
  RECT place;
  if (!button || !GetWindowRect(button, &place)) return false;
  // Hit-tests the button's centre: if another window lies on top, WindowFromPoint returns that
  // window instead.
  const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  return WindowFromPoint(middle) == button;
}

bool Press(const ShownBox& box, int buttonId) {
  HWND button = box.handle ? GetDlgItem(box.handle, buttonId) : nullptr;
  if (!button) return false;
  PostMessageA(button, BM_CLICK, 0, 0);
  // Posting avoids blocking on the modal box. Success means the box handle stops being a window
  // within the default time-out.
  return WaitUntil([&] { return !IsWindow(box.handle); });
}

std::string ProgramOf(const CommandLine& command) {
  const std::string& text = command.text;
  if (!text.empty() && text[0] == '"') return text.substr(1, text.find('"', 1) - 1);
  return text.substr(0, text.find(' '));
}

Removal RemoveAnsweringYes(const CommandLine& command) {
  SetupProcess uninstall(command);
  const ShownBox question = WaitForBox(uninstall);
  EXPECT_TRUE(question.handle) << "no question from " << command.text << ":" << uninstall.DescribeWindows();
  EXPECT_EQ(question.caption, kRemoveCaption);
  EXPECT_NE(question.text.find(std::string(kRemoveCaption) + " ?"), std::string::npos) << question.text;
  EXPECT_TRUE(ShownInFront(question, IDYES)) << "the question is covered";
  // Returns an empty Removal, with exit code STILL_ACTIVE, when a box cannot be pressed; the
  // expectations above have already recorded the reason.
  if (!Press(question, IDYES)) return {};
  const ShownBox closing = WaitForBox(uninstall);
  EXPECT_TRUE(closing.handle) << "no closing message:" << uninstall.DescribeWindows();
  EXPECT_EQ(closing.caption, kRemoveCaption);
  if (!Press(closing, IDOK)) return {};
  EXPECT_TRUE(uninstall.WaitForExit()) << "the uninstaller stays after its closing message";
  return {closing.text, uninstall.ExitCode()};
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> StillPresent(const std::vector<std::string>& log) {
  std::vector<std::string> present;
  for (size_t i = kKeyLine; i < log.size(); ++i) {
    const std::string& line = log[i];
    if (line.empty()) continue;
    // A trailing "+" marks a path that is checked without that sign.
    const bool there = IsKeyLine(line) ? KeyExists(line)
                       : line.back() == '+' ? PathExists(line.substr(0, line.size() - 1))
                                            : PathExists(line);
    if (there) present.push_back(line);
  }
  return present;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

}  // namespace zarno::e2e
