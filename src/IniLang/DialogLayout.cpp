/*
 * Turns dialog units into pixels. The average character size comes from one measured line of 52
 * letters, and each spacing scales a unit count by width/4 or height/8 through MulDiv.
 */
#include "IniLang/DialogLayout.h"

#include <cstdlib>
#include <limits>

namespace zarno {

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  int64_t product = int64_t(number) * numerator;
  // Adding half the divisor rounds halves up in magnitude: 70 ÷ 4 gives (70 + 2) / 4 = 18, and the
  // sign is restored on the next line.
  int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
  int64_t rounded = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
  if (rounded > std::numeric_limits<int32_t>::max() || rounded < std::numeric_limits<int32_t>::min()) return -1;
  return int32_t(rounded);
}

TextSize DialogUnits(TextMeasurer& measurer) {
  TextSize extent = measurer.SingleLine("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {extent.width / 52, extent.height};
}

DialogSpacing DialogSpacingFor(TextSize units) {
  int32_t x = units.width, y = units.height;
  return {MulDiv(8, x, 4),  MulDiv(8, y, 8),  MulDiv(10, x, 4), MulDiv(10, y, 8),
          MulDiv(50, x, 4), MulDiv(14, y, 8), MulDiv(4, x, 4)};
}

}  // namespace zarno
