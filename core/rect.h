// A rectangle of pixels, the one shape for monitors, the stage, the damage a
// frame leaves and the clock's box.
#pragma once

#include <vector>

namespace pokona {

// Pixels left to right - 1 and top to bottom - 1.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    bool operator==(const Rect&) const = default;
};

// The rectangle with its top-left corner at (left, top) and that size.
inline constexpr Rect RectOfSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

Rect Intersection(Rect a, Rect b);
// The smallest rectangle holding both; an empty one adds nothing.
Rect Bounds(Rect a, Rect b);
inline bool Overlaps(Rect a, Rect b) { return !Intersection(a, b).Empty(); }

// The smallest rectangle that holds the corners of all of them (an empty one
// for none).
Rect BoundingBox(const std::vector<Rect>& rects);

// A rectangle of the given size centred over another (half a pixel to the
// left and top where the difference is odd), then moved no further than it
// takes to lie inside within; one larger than within starts at within's
// left or top edge.
Rect CentredOver(Rect over, int width, int height, Rect within);

}  // namespace pokona
