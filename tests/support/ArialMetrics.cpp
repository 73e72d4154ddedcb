#include "support/ArialMetrics.h"

#include <windows.h>

#include <array>
#include <utility>
#include <vector>

namespace zarno::test {
namespace {

// Advance widths of Arial Regular in font units (2048 to the em): a font
// created 2048 pixels high measures them as they stand.
constexpr int kEm = 2048;
constexpr std::array<std::pair<char, int>, 5> kArialWidths{
    {{'W', 1933}, {'i', 455}, {'m', 1706}, {'a', 1139}, {' ', 569}}};

}  // namespace

std::string ArialMetricsProblem() {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-kEm, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  // Under a replacement the face keeps the name asked for; the outline
  // metrics name the face actually drawn.
  std::vector<char> metrics(GetOutlineTextMetricsA(dc, 0, nullptr));
  auto* outline = reinterpret_cast<OUTLINETEXTMETRICA*>(metrics.data());
  const std::string face = !metrics.empty() && GetOutlineTextMetricsA(dc, UINT(metrics.size()), outline)
                               ? metrics.data() + reinterpret_cast<INT_PTR>(outline->otmpFaceName)
                               : "a face without outlines";
  bool same = true;
  for (const auto& [c, width] : kArialWidths) {
    INT measured = 0;
    same = same && GetCharWidth32A(dc, UINT(UCHAR(c)), UINT(UCHAR(c)), &measured) && measured == width;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  if (same) return {};
  return std::string("Arial is drawn with \"") + face +
         "\", whose widths are not Arial's: install Debian's package fonts-liberation (Liberation Sans has "
         "Arial's metrics) and set up the Wine prefix again (scripts/wine-env.sh)";
}

}  // namespace zarno::test
