/*
 * Provides the general edition's branding, rejects branding values that contain "$$", and expands
 * markers by searching again from the start of the text after every replacement.
 */
#include "IniLang/Branding.h"

#include "System/Errors.h"

namespace zarno {

Branding StandardBranding() {
  return {"ZARNO 3",
          " Éditions Lunaret\r\n"
          " 14 rue des Tanneurs, 69002 Lyon\r\n"
          "   www.zarno.example",
          "Lunaret"};
}

void CheckBranding(const Branding& branding) {
  for (const std::string* value : {&branding.ProductTitle, &branding.CreditsBlock, &branding.PublisherShortName})
    if (value->find("$$") != std::string::npos) throw SetupError("Branding text holds \"$$\": " + *value);
}

std::string ExpandProductMarkers(std::string text, const Branding& branding) {
  for (size_t p = text.find("$$"); p != std::string::npos; p = text.find("$$")) {
    text.erase(p, 2);
    // After the erase, p points at whatever followed "$$". For example, "a$$$b" becomes "a$b" with
    // a lone "$" at p, so that one character is replaced by the credit lines.
    if (p >= text.size() || text[p] != '$') {
      text.insert(p, branding.ProductTitle);
    } else if (p + 1 >= text.size() || text[p + 1] != '$') {
      text.replace(p, 1, branding.CreditsBlock);
    } else {
      text.replace(p, 2, branding.PublisherShortName);
    }
  }
  return text;
}

}  // namespace zarno
