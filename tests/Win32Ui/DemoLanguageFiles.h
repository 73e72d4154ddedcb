#pragma once
// The demo CD's message files, as its main package carries them: Windows-1252.
#include <string>

namespace zarno::test {

// demo/setup/<code>.MSG; a file kept as UTF-8 in the sources is converted.
std::string DemoMessageFile(const std::string& code);

}  // namespace zarno::test
