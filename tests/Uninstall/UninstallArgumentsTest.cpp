/*
 * Checks ParseUninstallArguments on the uninstaller's command-line switches: silent mode, the
 * installation folder and the process number and program path of the finishing copy.
 */
#include "Uninstall/UninstallArguments.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

TEST(UninstallArgumentsTest, SwitchesTheInstallationFolderAndTheFinishingCopysArguments) {
  const struct {
    std::vector<std::string> arguments;
    bool silent;
    uint32_t process;
    std::string program;
    std::string folder;
  } cases[] = {
      {{}, false, 0, "", ""},
      {{"/FOLDER", "C:\\Zarno3"}, false, 0, "", "C:\\Zarno3"},
      {{"/S", "/folder", "C:\\Mes documents\\Zarno3"}, true, 0, "", "C:\\Mes documents\\Zarno3"},
      {{"/FOLDER"}, false, 0, "", ""},
      {{"/S"}, true, 0, "", ""},
      {{"/s"}, true, 0, "", ""},
      {{"/Silent"}, false, 0, "", ""},
      {{"/FINISH", "1234", "C:\\Zarno3\\unInstall.exe"}, false, 1234, "C:\\Zarno3\\unInstall.exe", ""},
      {{"/S", "/finish", "8", "C:\\Zarno3\\unInstall.exe"}, true, 8, "C:\\Zarno3\\unInstall.exe", ""},
      {{"/FINISH", "12x", "C:\\Zarno3\\unInstall.exe"}, false, 0, "", ""},
      {{"/FINISH", "-1", "C:\\Zarno3\\unInstall.exe"}, false, 0, "", ""},
      {{"/FINISH", "99999999999", "C:\\Zarno3\\unInstall.exe"}, false, 0, "", ""},
      {{"/FINISH", "12"}, false, 0, "", ""},
  };
  for (const auto& c : cases) {
    const UninstallArguments parsed = ParseUninstallArguments(c.arguments);
    // Failures are labelled with the first argument only, or "(none)" for an empty list.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(parsed.silent, c.silent) << shown;
    EXPECT_EQ(parsed.originalProcess, c.process) << shown;
    EXPECT_EQ(parsed.originalProgram, c.program) << shown;
    EXPECT_EQ(parsed.installFolder, c.folder) << shown;
  }
}

}  // namespace
}  // namespace zarno
