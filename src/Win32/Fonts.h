#pragma once
// TrueType fonts put into the system's Fonts folder and font table.
#include <string>

namespace zarno::win32 {

inline constexpr char kFontsKeyNT[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
inline constexpr char kFontsKey9x[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
// How long each top-level window may take to answer the font-change broadcast.
inline constexpr unsigned kFontChangeTimeoutMs = 2000;

// Copies sourceFolder + fileName into the Fonts folder unless it is there,
// registers it as fontName for the platform (isNT) and adds it to the running
// system. Returns the warning to show the user, empty when none: a failed
// copy stops silently; a refused registry value gets the warning, and the
// font is then not added.
std::string InstallFont(const std::string& fileName, const std::string& sourceFolder, const std::string& fontName,
                        bool isNT);

// The English and French warning after a failed installation.
std::string FontWarningText(const std::string& fontName, const std::string& fileName,
                            const std::string& sourceFolder);
// Shows the warning in a system-modal box.
void ShowFontWarning(const std::string& text);

}  // namespace zarno::win32
