#pragma once
// How a program was started for the user.

namespace zarno {

enum class ProcessStart {
  NotStarted,
  AsShellUser,  // with the token of the desktop shell's process
  Directly,     // with the token of this process
};

}  // namespace zarno
