#pragma once
// Starting a program and waiting for its end with the windows kept alive.
#include <windows.h>

#include <cstdint>
#include <string>

namespace zarno::win32 {

// Starts program (or a document) through the shell's default verb, without
// the shell's error boxes, and waits until it has ended while this thread's
// messages are processed. False when the shell could not start it.
bool RunAndWait(const std::string& program, const std::string& parameters, const std::string& folder,
                int32_t showMode);
// Opens a document or address with the shell's default verb, without the
// shell's error boxes; false when the shell could not.
bool ShellOpen(HWND owner, const std::string& document, int32_t showMode);

}  // namespace zarno::win32
