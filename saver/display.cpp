#include "core/rounding.h"
#include "saver/display.h"

#include <algorithm>
#include <cmath>

#include "settings/setting_value.h"

namespace pokona {

int TwipsPerPixel(int dpi) {
    if (dpi <= 0) dpi = kDefaultDpi;
    return std::max(1, static_cast<int>(RoundHalfEven(1440.0 / dpi)));
}

namespace {
// a x b / c to the nearest whole number, halves away from zero (c > 0).
int RoundedRatio(long long a, long long b, long long c) {
    const long long product = a * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}
}  // namespace

int PixelsFromTwips(int twips, int dpi) { return RoundedRatio(twips, dpi, 1440); }

int ScaledFrom96(int pixels, int dpi) { return RoundedRatio(pixels, dpi, kDefaultDpi); }

int FontPixelHeight(double points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }

}  // namespace pokona
