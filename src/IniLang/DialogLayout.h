#pragma once
// The arithmetic of message dialog layout: distances in dialog units derived
// from the measured average character size of the dialog's font.
#include <cstdint>
#include <string_view>

namespace zarno {

struct TextSize {
  int32_t width = 0, height = 0;
  bool operator==(const TextSize&) const = default;
};

// Measures text in the dialog's font. Tests fake it.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // One line as a button draws it: an accelerator "&" takes no room.
  virtual TextSize SingleLine(std::string_view text) = 0;
  // Broken at word boundaries to fit maxWidth, CR LF honoured, tabs expanded.
  virtual TextSize Wrapped(std::string_view text, int32_t maxWidth) = 0;
};

// number × numerator ÷ denominator, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit, as the system's MulDiv.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

struct DialogSpacing {
  int32_t HorzMargin, VertMargin, HorzSpacing, VertSpacing, ButtonWidth, ButtonHeight, ButtonSpacing;
};

// The average character size: the extent of "A" to "Z" and "a" to "z",
// width divided by 52.
TextSize DialogUnits(TextMeasurer& measurer);
DialogSpacing DialogSpacingFor(TextSize units);

}  // namespace zarno
