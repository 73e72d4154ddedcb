#pragma once
// Texts as lines, the way the system's string lists take them.
#include <string>
#include <string_view>
#include <vector>

namespace zarno {

// Lines ending at CR LF, LF or CR; a final line end gives no empty last line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zarno
