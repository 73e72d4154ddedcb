#pragma once
// The wizard window as designed: every control in declaration order with its
// place, size, texts, font and colours. The portable form is built from this
// table, and the window system draws from the same table what the control
// model does not hold (colours, font style, alignment, anchors).
#include <cstdint>
#include <span>
#include <string_view>

#include "Controls/Control.h"

namespace zarno {

// 0x00BBGGRR, as the window system stores colours.
using Colour = uint32_t;
inline constexpr Colour clNavy = 0x800000;
inline constexpr Colour clTeal = 0x808000;
inline constexpr Colour clSilver = 0xC0C0C0;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clSameAsParent = 0xFFFFFFFF;

enum class TextAlign : uint8_t { Left, Center, Right };

// Design fonts are given in pixels of character height at 96 dots per inch;
// the control model keeps points.
inline constexpr int32_t kDesignFontPixels = 11;
int32_t PointsFromPixels(int32_t pixels);

struct ControlStyle {
  Colour textColour = clSameAsParent;
  Colour background = clSameAsParent;
  int32_t fontPixels = 0;  // 0: the parent's
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;
  bool wordWrap = false;
  // Labels without a designed width take the width of their text; a
  // right-aligned one keeps its right edge (left + width).
  bool autoSize = false;
  bool anchorRight = false;    // moves with the right edge
  bool stretchRight = false;   // grows with the right edge
  bool transparent = false;
  bool handCursor = false;
  bool showHint = false;
  bool scrollBar = false;      // vertical, for multi-line edits
  bool readOnly = false;
  int32_t itemHeight = 0;      // owner-drawn lists
};

struct ControlDesign {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // empty: the form
  Bounds bounds;
  std::string_view caption;
  bool visible = true;
  ControlStyle style;
};

inline constexpr std::string_view kWizardFormName = "Form1";
inline constexpr int32_t kWizardClientWidth = 632;
inline constexpr int32_t kWizardClientHeight = 412;
inline constexpr int32_t kWizardWideWidth = 750;  // whole window, on screens wider than 640
inline constexpr ControlStyle kWizardFormStyle{.textColour = clNavy, .background = clSilver,
                                               .fontPixels = kDesignFontPixels};

// In declaration order.
std::span<const ControlDesign> WizardDesign();
const ControlDesign* FindDesign(std::string_view name);

}  // namespace zarno
