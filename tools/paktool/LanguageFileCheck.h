#pragma once
// What a publisher's language file must be for the setup to show it as
// written: Windows-1252, CR LF line ends, keys the setup looks up.
#include <string>
#include <string_view>
#include <vector>

namespace zarno::paktool {

// Whether an entry name is a language file ("<code>.MSG").
bool IsLanguageFileName(std::string_view name);

// Problems garble or lose texts; notes name the texts that are missing, which
// the setup shows in French. One line each. A file named "<code>.MSG" must
// name one of the 53 codes; the fallback file beside the program has no code.
struct Findings {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
};

Findings CheckLanguageFile(std::string_view entryName, std::string_view text);

}  // namespace zarno::paktool
