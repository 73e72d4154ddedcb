// Reads any bytes as an uninstall log found in the destination, merges its
// lines as an update does, and checks that a log written from them reads
// back line for line.
#include <cstdlib>

#include "InstallMain/InstalledFiles.h"
#include "InstallMain/UninstallLog.h"
#include "System/Errors.h"
#include "System/HostServices.h"
#include "System/LocaleOrder.h"
#include "support/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarno;
  const std::string& path = fuzz::FuzzFile(".log");
  fuzz::WriteFuzzFile(path, data, size);
  HostServices services;
  std::vector<std::string> lines;
  try {
    lines = ReadUninstallLogFile(services, path);
  } catch (const SetupError&) {
    return 0;
  }
  if (lines.size() < 4) return 0;

  const UninstallLogHeader header{lines[0], lines[1], lines[2], lines[3]};
  InstalledFiles merged;
  merged.Assign(std::vector<std::string>(lines.begin() + 3, lines.end()));
  merged.MakeSorted(LocaleCompareText);
  merged.Add("C:\\Program Files\\Zarno3\\ZARNO3.EXE");
  WriteUninstallLog(services, path, header, merged.Lines());

  std::vector<std::string> expected{header.caption, header.success, header.question, header.keyPath};
  expected.insert(expected.end(), merged.Lines().begin(), merged.Lines().end());
  if (ReadUninstallLogFile(services, path) != expected) std::abort();
  return 0;
}
