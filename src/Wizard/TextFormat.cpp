/*
 * Copies the pattern, replacing each placeholder with the next value from the list.
 */
#include "Wizard/TextFormat.h"

#include <vector>

namespace zarno {

std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string> values) {
  std::vector<std::string> args(values);
  size_t next = 0;
  std::string result;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      result += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      result += '%';
      ++i;
      continue;
    }
    // Flag, width and precision characters are skipped but never applied, so "%5d" with "12" gives
    // "12".
    size_t end = i + 1;
    while (end < pattern.size() && (pattern[end] == '-' || pattern[end] == '.' ||
                                    (pattern[end] >= '0' && pattern[end] <= '9')))
      ++end;
    const bool placeholder = end < pattern.size() && (pattern[end] == 'd' || pattern[end] == 's' ||
                                                      pattern[end] == 'u');
    if (placeholder && next < args.size()) {
      result += args[next++];
      i = end;
    } else {
      // Only the percent sign is written here; the characters after it are copied by the following
      // iterations.
      result += '%';
    }
  }
  return result;
}

}  // namespace zarno
