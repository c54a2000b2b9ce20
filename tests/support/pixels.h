// Pixels as the tests compare them: 0x00RRGGBB, rows top-down, as a 32-bit
// top-down DIB holds them; and a part of the screen read into such pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace pokona::testing {

inline int Red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int Green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// A GDI colour as a pixel, and back.
inline std::uint32_t PixelOf(COLORREF c) {
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}
inline COLORREF ColorrefOf(std::uint32_t p) { return RGB(Red(p), Green(p), Blue(p)); }

// A system colour (GetSysColor) as a pixel.
inline std::uint32_t SystemColour(int index) { return PixelOf(GetSysColor(index)); }

// Pixels of a rectangle of the screen, whose top-left corner lies at
// (left, top) of the virtual screen; At takes coordinates from that corner.
struct ScreenPixels {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // How many pixels are wanted.
    long Count(const std::function<bool(std::uint32_t)>& wanted) const;
};

// What the display shows in area (screen pixels).
ScreenPixels ReadScreen(const RECT& area);

}  // namespace pokona::testing
