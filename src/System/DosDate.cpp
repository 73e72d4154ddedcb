/*
 * Converts between calendar time and packed MS-DOS date-times through the local time zone, and
 * formats the packed fields as text without any conversion.
 */
#include "System/DosDate.h"

#include <cstdint>
#include <cstdio>

namespace zarno {

namespace {
std::tm LocalTime(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return tm;
}
}  // namespace

DosDateTime DosDateFromTime(std::time_t t) {
  std::tm tm = LocalTime(t);
  // DOS years start at 1980, which is tm_year 80, so earlier times cannot be stored and become
  // kNoFile.
  if (tm.tm_year < 80) return kNoFile;
  uint32_t date = uint32_t(tm.tm_year - 80) << 9 | uint32_t(tm.tm_mon + 1) << 5 | uint32_t(tm.tm_mday);
  // Seconds are stored halved, so 14:30:59 packs a second field of 29 and reads back as 58.
  uint32_t time = uint32_t(tm.tm_hour) << 11 | uint32_t(tm.tm_min) << 5 | uint32_t(tm.tm_sec / 2);
  return DosDateTime(date << 16 | time);
}

std::time_t TimeFromDosDate(DosDateTime value) {
  uint32_t v = uint32_t(value);
  std::tm tm{};
  tm.tm_year = int((v >> 25) & 0x7F) + 80;
  tm.tm_mon = int((v >> 21) & 0x0F) - 1;
  tm.tm_mday = int((v >> 16) & 0x1F);
  tm.tm_hour = int((v >> 11) & 0x1F);
  tm.tm_min = int((v >> 5) & 0x3F);
  tm.tm_sec = int(v & 0x1F) * 2;
  // A tm_isdst of -1 lets mktime decide whether daylight saving applies to the local date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace zarno

namespace zarno {

std::string FormatDosDate(DosDateTime date) {
  const uint32_t v = uint32_t(date);
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", ((v >> 25) & 0x7F) + 1980, (v >> 21) & 0x0F,
                (v >> 16) & 0x1F, (v >> 11) & 0x1F, (v >> 5) & 0x3F, (v & 0x1F) * 2);
  return text;
}

}  // namespace zarno
