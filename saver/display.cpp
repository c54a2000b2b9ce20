#include "saver/display.h"

#include <algorithm>
#include <cmath>

#include "settings/setting_value.h"

namespace pokona {

ScreenRect BoundingBox(const std::vector<ScreenRect>& rects) {
    if (rects.empty()) return {};
    int left = rects.front().left, top = rects.front().top;
    int right = rects.front().Right(), bottom = rects.front().Bottom();
    for (const ScreenRect& r : rects) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.Right());
        bottom = std::max(bottom, r.Bottom());
    }
    return {left, top, right - left, bottom - top};
}

int TwipsPerPixel(int dpi) {
    if (dpi <= 0) dpi = kDefaultDpi;
    return std::max(1, static_cast<int>(RoundHalfEven(1440.0 / dpi)));
}

int FontPixelHeight(double points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }

}  // namespace pokona
