#include "core/rect.h"

#include <algorithm>

namespace pokona {

Rect Intersection(Rect a, Rect b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Rect Bounds(Rect a, Rect b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect CentredOver(Rect over, int width, int height, Rect within) {
    // Half the difference, rounded down also where it is negative.
    auto half = [](int difference) { return difference >= 0 ? difference / 2 : -((1 - difference) / 2); };
    int left = over.left + half(over.Width() - width);
    int top = over.top + half(over.Height() - height);
    left = std::max(std::min(left, within.right - width), within.left);
    top = std::max(std::min(top, within.bottom - height), within.top);
    return RectOfSize(left, top, width, height);
}

Rect BoundingBox(const std::vector<Rect>& rects) {
    if (rects.empty()) return {};
    Rect box = rects.front();
    for (const Rect& r : rects)
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    return box;
}

}  // namespace pokona
