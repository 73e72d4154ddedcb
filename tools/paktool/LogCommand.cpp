// paktool log FILE: the lines of an uninstall log, as the uninstaller reads them.
#include <cstdio>

#include "Commands.h"
#include "InstallMain/UninstallLog.h"
#include "ToolFiles.h"

namespace zarno::paktool {

int RunLog(const Args& args) {
  if (args.size() != 1) throw UsageError("one log file is needed");
  for (const std::string& line : ReadUninstallLogFile(Services(), args[0])) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}

}  // namespace zarno::paktool
