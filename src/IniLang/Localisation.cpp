/*
 * Line breaks are converted before product markers are expanded, so a "*|*" inside a branding text
 * reaches the message unchanged.
 */
#include "IniLang/Localisation.h"

#include "System/Paths.h"
#include "System/SystemServices.h"

namespace zarno {

std::string ConvertLineBreaks(std::string_view text, bool& productMarkerSeen) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (i < text.size()) {
    char c = text[i];
    if (c == '$' && at(i + 1) == '$') {
      // Only the first "$" is consumed here, so in "$$$" each "$" is copied in turn and the flag
      // is set.
      productMarkerSeen = true;
      out += c;
      ++i;
    } else if (c == '*' && at(i + 1) == '|' && at(i + 2) == '*') {
      out += "\r\n";
      i += 3;
    } else if (c == '*') {
      // A "*" that does not start "*|*" copies itself and one or two following characters
      // verbatim. So "**|*" stays as it is, while "*|**|*" becomes two CR LF.
      size_t skipped = at(i + 1) == '|' ? 3 : 2;
      skipped = std::min(skipped, text.size() - i);
      out.append(text.substr(i, skipped));
      i += skipped;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

void Localisation::LoadFallbackTable(SystemServices& services, const std::string& programPath) {
  std::string path = ChangeFileExt(programPath, ".lng");
  // The table is cleared first, so a missing file also drops a table loaded earlier.
  fallbackTable_.reset();
  if (services.FileExists(path)) fallbackTable_ = std::make_unique<IniFile>(IniFile::LoadFromFile(services, path));
}

void Localisation::SetBranding(Branding branding) {
  // The check runs before assignment, so a rejected branding leaves the previous one in place.
  CheckBranding(branding);
  branding_ = std::move(branding);
}

std::string Localisation::ExpandProductMarkers(std::string text) const {
  return zarno::ExpandProductMarkers(std::move(text), branding_);
}

std::string Localisation::LangMessage(std::string_view key, std::string_view french) const {
  std::string text;
  if (languageTable_) text = languageTable_->ReadString("Messages", key);
  if (text.empty() && fallbackTable_) text = fallbackTable_->ReadString("Messages", key);
  if (text.empty()) text = french;
  bool productMarkerSeen = false;
  text = ConvertLineBreaks(text, productMarkerSeen);
  return productMarkerSeen ? ExpandProductMarkers(std::move(text)) : text;
}

}  // namespace zarno
