#pragma once
// The 20 fixed colours of the system's default palette (the first ten and the
// last ten entries of a 256-colour display palette), packed as
// red << 16 | green << 8 | blue.
#include <array>
#include <cstdint>

namespace zarno {

inline constexpr std::array<uint32_t, 20> kSystemPaletteColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace zarno
