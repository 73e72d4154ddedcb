#pragma once
// The uninstaller's command line. "/S" removes without any window. "/FOLDER"
// and a folder: the installation lies there, not beside the program (the
// guarded copy). The copy that removes the program's own file is started
// with "/FINISH", the original's process id and its path.
#include <cstdint>
#include <string>
#include <vector>

namespace zarno {

inline constexpr char kSilentSwitch[] = "/S";
inline constexpr char kFinishSwitch[] = "/FINISH";

struct UninstallArguments {
  bool silent = false;
  uint32_t originalProcess = 0;  // with /FINISH: the process to wait for
  std::string originalProgram;   // with /FINISH: the file to remove; empty otherwise
  std::string installFolder;     // with /FOLDER; empty: the program's own folder
};

// The arguments after the program's name; switches are read without regard
// to case, anything unknown is ignored.
UninstallArguments ParseUninstallArguments(const std::vector<std::string>& arguments);

}  // namespace zarno
