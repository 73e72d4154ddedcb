// A stranger's DLL that someone left beside the program under a system DLL's
// name; the hardened program must never load it.
#include <windows.h>

extern "C" __declspec(dllexport) int Planted() { return 1; }
