// Takes the place of UNINSTALL.EXE on the demo CD: the setup installs it and
// links to it, and it does nothing.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
