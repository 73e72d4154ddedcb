#include "Win32/Fonts.h"

#include <windows.h>

#include "Win32/Registry.h"
#include "Win32/ShellFolders.h"

namespace zarno::win32 {

namespace {

constexpr int32_t kCsidlFonts = 20;

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// False when the key opened but refused the value; a key that does not open
// is no error (the font still joins the running system).
bool RegisterFont(const std::string& fileName, const std::string& fontName, bool isNT) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, isNT ? kFontsKeyNT : kFontsKey9x, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return true;
  const bool written = WriteRegString(key, fontName, fileName);
  RegCloseKey(key);
  return written;
}

// A plain broadcast waits for every top-level window, so one hung program
// would hang the setup: hung windows are skipped and slow ones given a limit.
void AnnounceFontChange() {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, kFontChangeTimeoutMs, &result);
}

}  // namespace

std::string FontWarningText(const std::string& fontName, const std::string& fileName,
                            const std::string& sourceFolder) {
  return "Error installing font " + fontName + ".\r\nRight click on the " + fileName +
         " file in the explorer and select \"Install\".\r\n\r\nErreur à l'installation de la police " + fontName +
         ".\r\nFaites un clic droit sur le fichier " + fileName + " dans le répertoire " + sourceFolder +
         ", puis choisissez \"Installer\".";
}

std::string InstallFont(const std::string& fileName, const std::string& sourceFolder, const std::string& fontName,
                        bool isNT) {
  const std::string target = GetSpecialFolder(kCsidlFonts) + "\\" + fileName;
  if (!FileExists(target)) CopyFileA((sourceFolder + fileName).c_str(), target.c_str(), TRUE);
  if (!FileExists(target)) return {};
  if (!RegisterFont(fileName, fontName, isNT)) return FontWarningText(fontName, fileName, sourceFolder);
  if (AddFontResourceA(target.c_str()) > 0) AnnounceFontChange();
  return {};
}

void ShowFontWarning(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), nullptr, MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK);
}

}  // namespace zarno::win32
