// Parses any bytes as INI text, reads it the ways the setup does, and checks
// that a saved table reads back to the same text.
#include <cstdlib>
#include <string_view>

#include "InstallPak/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarno;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniFile ini(text);
  for (const char* section : {"Messages", "Form1", "Prefs", "Fonts", "Info"}) {
    if (!ini.SectionExists(section)) continue;
    for (const std::string& key : ini.Keys(section)) {
      ini.ReadString(section, key);
      ini.ReadInteger(section, key, 0);
    }
  }
  // The preferences step: two values written, the whole file saved.
  ini.WriteString("Prefs", "Langue", "FR");
  ini.WriteString("Prefs", "CD", "E:\\");
  const std::string saved = ini.SaveText();
  if (IniFile(saved).SaveText() != saved) std::abort();
  return 0;
}
