#pragma once
#include <string_view>

namespace zarno {

// Whether an entry name, put after a destination folder, names a file of
// that folder or of a folder below it, under exactly that name: no drive,
// no leading separator, no ':' (which would also open a data stream), no
// control character or other character Windows refuses in a name, no empty
// part, no part of only dots and spaces, no part ending in a dot or space
// (Windows would drop them), no reserved device name ("CON", "nul.txt").
bool StaysInsideDestination(std::string_view name);

// How a name that fails the check above is reported.
inline constexpr char kUnsafeNameDamage[] = "its name is no plain file name inside the destination folder";

}  // namespace zarno
