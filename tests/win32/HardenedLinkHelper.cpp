// Started by the tests: restricts its DLL search the way it is told, as
// Setup.exe does first thing, then creates a shortcut.
// Usage: hardened_link_helper system-folder-only|preloaded <link file> <target>
#include <cstring>

#include "System/Errors.h"
#include "win32/ProcessHardening.h"
#include "win32/ShellLinks.h"

int main(int argc, char** argv) {
  using zarno::win32::DllSearchRestriction;
  if (argc != 4) return 2;
  zarno::win32::HardenDllSearch(std::strcmp(argv[1], "preloaded") == 0 ? DllSearchRestriction::PreloadedFromSystem
                                                                         : DllSearchRestriction::SystemFolderOnly);
  zarno::win32::ComApartment com;
  zarno::ShellLink link;
  link.linkFile = argv[2];
  link.target = argv[3];
  try {
    zarno::win32::CreateShellLink(link);
  } catch (const zarno::SetupError&) {
    return 1;
  }
  return 0;
}
