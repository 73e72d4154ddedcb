#pragma once
// MS-DOS date-times (local time, two-second steps) to and from calendar time.
#include <ctime>
#include <string>

#include "System/SystemServices.h"

namespace zarno {

DosDateTime DosDateFromTime(std::time_t t);
std::time_t TimeFromDosDate(DosDateTime date);

}  // namespace zarno

namespace zarno {

// "YYYY-MM-DD HH:MM:SS" as the date-time's fields say, without conversion.
std::string FormatDosDate(DosDateTime date);

}  // namespace zarno
