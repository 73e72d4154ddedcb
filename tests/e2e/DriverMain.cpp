// The end-to-end driver of Setup.exe: its scenarios as GoogleTest cases, or
// with "demo CD_FOLDER SHOTS_FOLDER" the demo walk with its screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoWalk.h"
#include "Scenarios.h"
#include "Win32/ShellLinks.h"

namespace {

std::string Folder(const char* hostOrWindows) {
  std::string path = zarno::e2e::WindowsPathOfHost(hostOrWindows);
  if (path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "demo") {
    if (argc != 4) {
      std::fprintf(stderr, "usage: setup_e2e demo CD_FOLDER SHOTS_FOLDER\n");
      return 2;
    }
    if (!std::getenv("DISPLAY")) {
      std::fprintf(stderr, "setup_e2e: no DISPLAY to show the wizard on\n");
      return 2;
    }
    zarno::win32::ComApartment com;
    return zarno::e2e::RunDemoWalk(Folder(argv[2]), Folder(argv[3]));
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
