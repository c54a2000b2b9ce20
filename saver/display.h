// What the core knows of the display: monitors as rectangles of pixels, and
// the rules that turn a monitor's dots per inch into twips per pixel.
#pragma once

#include "core/rect.h"

namespace pokona {

// The dots per inch that a DPI the platform cannot tell (0 or less) counts as.
inline constexpr int kDefaultDpi = 96;

// Twips per pixel at dpi dots per inch: 1440 / dpi rounded to the nearest
// whole number, ties to even (15 at 96, 10 at 144), and never below 1.
int TwipsPerPixel(int dpi);

// Pixels for a length in twips at dpi dots per inch: twips x dpi / 1440 to
// the nearest pixel, halves away from zero.
int PixelsFromTwips(int twips, int dpi);

// A length designed in pixels at 96 dots per inch, at dpi dots per inch:
// pixels x dpi / 96 to the nearest pixel, halves away from zero.
int ScaledFrom96(int pixels, int dpi);

// The height in pixels of a font of the given size in points at dpi dots per
// inch: points x dpi / 72 to the nearest pixel, halves away from zero.
int FontPixelHeight(double points, int dpi);

}  // namespace pokona
