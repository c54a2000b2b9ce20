// The fixed 16-colour palette: a ColourIndex 0-15 is a colour and a row of
// the colour lists at the same time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pokona {

using ColourIndex = std::int16_t;

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int kPaletteSize = 16;

bool IsColourIndex(int index);

// The colour of index 0-15 (the standard VGA text-mode colours, silver 7
// before grey 8). Callers check IsColourIndex first.
Rgb PaletteColour(ColourIndex index);

// Appends the sixteen list texts in index order, so row n is colour n.
void FillColourList(std::vector<std::string>& list);

// 0x00RRGGBB, the layout of a 32-bit top-down DIB pixel.
inline std::uint32_t ToPixel(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

}  // namespace pokona
