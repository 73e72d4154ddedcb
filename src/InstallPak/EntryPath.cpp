#include "InstallPak/EntryPath.h"

#include <string>

namespace zarno {

namespace {

bool IsForbiddenCharacter(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
}

// "COM1" to "COM9" and "LPT1" to "LPT9" also with the superscript digits
// that recent Windows reserves (Windows-1252 0xB9, 0xB2, 0xB3).
bool IsNumberedDevice(const std::string& upper) {
  if (upper.size() != 4 || (upper.rfind("COM", 0) != 0 && upper.rfind("LPT", 0) != 0)) return false;
  const unsigned char digit = static_cast<unsigned char>(upper[3]);
  return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

// Windows opens the device whatever the extension: "nul.txt" is "nul".
bool IsDeviceName(std::string_view part) {
  std::string upper;
  for (char c : part.substr(0, part.find('.'))) upper += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  return upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
         upper == "CONOUT$" || upper == "CLOCK$" || IsNumberedDevice(upper);
}

bool IsSoundPart(std::string_view part) {
  if (part.empty() || part.back() == '.' || part.back() == ' ') return false;
  return !IsDeviceName(part);
}

}  // namespace

bool StaysInsideDestination(std::string_view name) {
  for (char c : name)
    if (IsForbiddenCharacter(c)) return false;
  size_t start = 0;
  for (;;) {
    const size_t end = name.find_first_of("\\/", start);
    if (!IsSoundPart(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
      return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace zarno
