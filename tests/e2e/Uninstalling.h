#pragma once
// The uninstaller as users start it, from the Add/Remove Programs entry or
// from the Start-menu shortcut, and its message boxes as they show.
#include <windows.h>

#include <string>
#include <vector>

#include "SetupProcess.h"

namespace zarno::e2e {

// The Start-menu shortcut that starts the uninstaller, after the folder's name.
inline constexpr char kUninstallShortcut[] = "\\Désinstaller ZARNO 3.lnk";
// The removal question, the last line of the box that lists files in use and
// the closing message: the log's lines 1 to 3 in French.
inline constexpr char kRemoveCaption[] = "Désinstaller ZARNO 3";
inline constexpr char kRemovedMessage[] = "ZARNO 3 a été désinstallé avec succès";
inline constexpr char kGoOnQuestion[] = "Souhaitez-vous tout de même continuer?";
// The self-removal copy ends a moment after the uninstaller; on a loaded
// machine a new Wine process may take seconds to start.
inline constexpr int kSelfRemovalTimeoutMs = 60000;

// The entry's UninstallString, run as Add/Remove Programs runs it.
CommandLine RemoveCommand();
// What the shortcut starts.
CommandLine ShortcutCommand(const std::string& linkFile);

struct ShownBox {
  HWND handle = nullptr;  // null when none showed in time
  std::string caption;
  std::string text;
};
// The next system message box of the process.
ShownBox WaitForBox(const SetupProcess& process);
// Whether the screen shows the box's button (IDYES, ...) where it lies: nothing
// covers it, so a user can press it.
bool ShownInFront(const ShownBox& box, int buttonId);
// Presses the box's button (IDYES, IDNO, IDOK) and waits until the box is gone.
bool Press(const ShownBox& box, int buttonId);

// The program a command line starts: the quoted part, or up to the first space.
std::string ProgramOf(const CommandLine& command);

struct Removal {
  std::string closing;  // the closing message's text
  DWORD exitCode = STILL_ACTIVE;
};
// Runs the command, answers its question Yes and its closing message OK;
// what goes wrong on the way is a test failure.
Removal RemoveAnsweringYes(const CommandLine& command);

bool PathExists(const std::string& path);
// The lines of a log, from its key line on, that still name something: a
// file, a folder (lines ending in "\" or "+") or a key under HKEY_LOCAL_MACHINE.
std::vector<std::string> StillPresent(const std::vector<std::string>& log);

// One line each, for failure messages.
std::string Listed(const std::vector<std::string>& lines);

}  // namespace zarno::e2e
