// Any bytes as the chosen language's file: every message of the program and
// every key the file holds is looked up, markers converted and expanded.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "IniLang/Localisation.h"
#include "IniLang/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarno;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Localisation lang;
  lang.SetLanguageTable(std::make_unique<IniFile>(text));
  for (const Message& message : kMessageTable) lang.LangMessage(message);
  for (const std::string& key : lang.LanguageTable()->Keys("Messages")) lang.LangMessage(key, key);
  // The raw bytes as a built-in default, through the marker pass alone.
  bool marker = false;
  ConvertLineBreaks(text, marker);
  // Expansion goes on until no marker is left.
  if (lang.ExpandProductMarkers(std::string(text)).find("$$") != std::string::npos) std::abort();
  return 0;
}
