#pragma once
// Starting a program and waiting for its end with the windows kept alive.
#include <windows.h>

#include <cstdint>
#include <string>

#include "System/ProcessStart.h"

namespace zarno::win32 {

// Starts program (or a document) through the shell's default verb, without
// the shell's error boxes, and waits until it has ended while this thread's
// messages are processed. False when the shell could not start it.
bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                int32_t showMode);
// Starts program with the token of the process that owns the desktop shell's
// window (the interactive user's, unelevated where Setup is elevated) and
// waits as RunAndWait does. Only when there is no shell window, or the system
// has no way to start a process with another token (before Vista, where there
// is no elevation to shed), is it started by RunAndWait instead; a shell whose
// token cannot be had or used means NotStarted, never a start with our rights.
ProcessStart RunAndWaitAsShellUser(const std::string& program, const std::string& parameters,
                                   const std::string& folder, int32_t showMode);
// Opens a document or address with the shell's default verb, without the
// shell's error boxes; false when the shell could not.
bool ShellOpen(HWND owner, const std::string& document, int32_t showMode);

}  // namespace zarno::win32
