#pragma once
// The program's first act: DLLs come from the system folder only, so that a
// DLL planted beside the program (a CD image copied to a downloads folder)
// is never loaded.

namespace zarno::win32 {

enum class DllSearchRestriction {
  SystemFolderOnly,      // the loader searches the system folder alone
  PreloadedFromSystem,   // the DLLs we need are loaded by full path beforehand
};

// Restricts the DLL search as far as this Windows allows and returns how.
// Windows Vista cannot create the shell's link object once the search is
// restricted, so there the DLLs that the program and the shell load late are
// loaded from the system folder by full path instead.
DllSearchRestriction HardenDllSearch();
// The same with the way chosen by the caller, for the tests of both ways.
void HardenDllSearch(DllSearchRestriction restriction);

}  // namespace zarno::win32
