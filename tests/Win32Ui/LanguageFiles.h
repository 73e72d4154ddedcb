#pragma once
// Message files for the wizard's texts in English and German, as a
// product's main package would carry them.
#include <string>

namespace zarno::test {

extern const std::string kEnglishMessages;
extern const std::string kGermanMessages;

}  // namespace zarno::test
