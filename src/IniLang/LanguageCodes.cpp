/*
 * Scans the language table in order for an exact, case-sensitive match of the code.
 */
#include "IniLang/LanguageCodes.h"

namespace zarno {

int32_t FindLanguageCode(std::string_view code) {
  for (size_t i = 0; i < LanguageCodes.size(); ++i)
    if (LanguageCodes[i].code == code) return int32_t(i);
  return -1;
}

}  // namespace zarno
