#include "core/rounding.h"
#include "saver/preview_scale.h"

#include <algorithm>
#include <cmath>

#include "settings/setting_value.h"

namespace pokona {

double PreviewScale(int areaWidthPx, int screenWidthPx) {
    if (screenWidthPx <= 0 || areaWidthPx >= screenWidthPx) return 1.0;
    return std::max(areaWidthPx, 0) / static_cast<double>(screenWidthPx);
}

std::int16_t ScaledFishWidth(std::int16_t fishWidth, double scale) {
    if (scale >= 1.0) return fishWidth;
    const double scaled = RoundHalfEven(fishWidth * scale);
    const double smallest = std::min<double>(fishWidth, kPreviewMinFishWidth);
    return static_cast<std::int16_t>(std::max(scaled, smallest));
}

double ScaledClockPoints(double points, double scale) {
    if (scale >= 1.0) return points;
    return std::max(points * scale, std::min(points, kPreviewMinClockPoints));
}

int ScaledClockMargin(int marginPx, double scale) {
    if (scale >= 1.0) return marginPx;
    return static_cast<int>(RoundHalfEven(marginPx * scale));
}

}  // namespace pokona
