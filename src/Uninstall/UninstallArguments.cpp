/*
 * Turns the argument list into UninstallArguments in one pass, matching switches without regard to
 * case and consuming each switch's operands.
 */
#include "Uninstall/UninstallArguments.h"

#include <charconv>

#include "InstallMain/GuardedUninstaller.h"
#include "InstallPak/IniFile.h"

namespace zarno {

UninstallArguments ParseUninstallArguments(const std::vector<std::string>& arguments) {
  UninstallArguments parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (AnsiSameText(arguments[i], kSilentSwitch)) {
      parsed.silent = true;
    } else if (AnsiSameText(arguments[i], kInstallFolderSwitch) && i + 1 < arguments.size()) {
      parsed.installFolder = arguments[++i];
    } else if (AnsiSameText(arguments[i], kFinishSwitch) && i + 2 < arguments.size()) {
      const std::string& id = arguments[i + 1];
      uint32_t process = 0;
      const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), process);
      // The id must be entirely a number that fits in 32 bits: "123x" or an empty id leaves both
      // fields unset, so a normal removal runs.
      if (error == std::errc() && end == id.data() + id.size()) {
        parsed.originalProcess = process;
        parsed.originalProgram = arguments[i + 2];
      }
      // Both operands are skipped even when the id was rejected, so the path is never read as a
      // switch.
      i += 2;
    }
  }
  return parsed;
}

}  // namespace zarno
