#pragma once
// The localisation state of the run: the chosen language's table, the ".lng"
// file beside the program and the branding texts, and the message lookup.
#include <memory>
#include <string>
#include <string_view>

#include "IniLang/Branding.h"
#include "IniLang/Messages.h"
#include "InstallPak/IniFile.h"

namespace zarno {

class SystemServices;

class Localisation {
 public:
  Localisation() : branding_(StandardBranding()) {}

  // Reads the program's path with the extension changed to ".lng" when that
  // file exists; otherwise there is no fallback table.
  void LoadFallbackTable(SystemServices& services, const std::string& programPath);
  void SetFallbackTable(std::unique_ptr<IniFile> table) { fallbackTable_ = std::move(table); }
  // Replaces (and frees) the chosen language's table; null for none.
  void SetLanguageTable(std::unique_ptr<IniFile> table) { languageTable_ = std::move(table); }
  const IniFile* LanguageTable() const { return languageTable_.get(); }
  const IniFile* FallbackTable() const { return fallbackTable_.get(); }

  // Raises SetupError for a value that holds "$$".
  void SetBranding(Branding branding);
  const Branding& GetBranding() const { return branding_; }
  const std::string& ProductTitle() const { return branding_.ProductTitle; }

  // The message of section "Messages": the language table's, else the
  // fallback table's, else the French default; "*|*" becomes CR LF and the
  // "$$" markers are expanded.
  std::string LangMessage(std::string_view key, std::string_view french) const;
  std::string LangMessage(const Message& message) const { return LangMessage(message.key, message.french); }
  std::string ExpandProductMarkers(std::string text) const;

 private:
  std::unique_ptr<IniFile> languageTable_;
  std::unique_ptr<IniFile> fallbackTable_;
  Branding branding_;
};

// One left-to-right pass that turns "*|*" into CR LF. A "*" that does not
// start "*|*" hides the character after it (and, after "*|", one more) from
// the pass. Tells whether a "$$" was seen by the pass.
std::string ConvertLineBreaks(std::string_view text, bool& productMarkerSeen);

}  // namespace zarno
