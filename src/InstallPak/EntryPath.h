#pragma once
#include <string_view>

namespace zarno {

// Whether an entry name, joined to a destination folder, stays inside it: no
// drive, no leading separator, no ':' anywhere and no part made only of dots.
bool StaysInsideDestination(std::string_view name);

}  // namespace zarno
