// Takes the place of ZARNO3.EXE on the demo CD. The setup starts it once with
// "/I" to index the documents; it then writes its command line into
// "indexed.txt" beside itself, so that the run can be checked afterwards.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool HasIndexSwitch(const char* arguments) {
  std::string args(arguments);
  for (size_t at = 0; (at = args.find_first_not_of(' ', at)) != std::string::npos;) {
    const size_t end = std::min(args.find(' ', at), args.size());
    if (_stricmp(args.substr(at, end - at).c_str(), "/I") == 0) return true;
    at = end;
  }
  return false;
}

bool WriteBesideProgram(const char* fileName, const char* text) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return false;
  std::string target(path, length);
  target.erase(target.find_last_of("\\/") + 1);
  target += fileName;
  HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const DWORD size = DWORD(std::strlen(text));
  const bool done = WriteFile(file, text, size, &written, nullptr) && written == size;
  CloseHandle(file);
  return done;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  if (HasIndexSwitch(arguments)) return WriteBesideProgram("indexed.txt", GetCommandLineA()) ? 0 : 1;
  MessageBoxA(nullptr, "ZARNO 3 (démonstration)\r\rCe programme remplace le logiciel sur le CD de démonstration.",
              "ZARNO 3", MB_OK | MB_ICONINFORMATION);
  return 0;
}
