#pragma once
// The order in which Windows compares Windows-1252 texts for the user locale
// without regard to case (CompareStringA with NORM_IGNORECASE), for the host
// services: the Win32 services ask the system itself.
#include <string_view>

namespace zarno {

// Negative, zero or positive. Letters first by their base letter, then by
// accent, never by case; "æ", "œ", "ß" and "þ" count as two letters;
// "-", "'" and control characters count only between texts that are
// otherwise equal; a soft hyphen never counts.
int LocaleCompareText(std::string_view a, std::string_view b);

}  // namespace zarno
