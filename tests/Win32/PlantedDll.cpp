// A stranger's DLL that someone left beside the program under a system DLL's
// name; the hardened program must never load it. Built as "uxtheme.dll",
// which the shell loads by name, and as "crypt32.dll", which the system's
// rsaenh.dll imports: the two functions it takes from there are here, so the
// loader has no reason to turn this copy down.
#include <windows.h>

extern "C" __declspec(dllexport) int Planted() { return 1; }
extern "C" __declspec(dllexport) BOOL CryptProtectData() { return FALSE; }
extern "C" __declspec(dllexport) BOOL CryptUnprotectData() { return FALSE; }
